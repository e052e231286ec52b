// The combo box's caption label: made on the first caption, placed beside the box by the
// label-placement arithmetic the drop-down controls share, and following the box.

#include "grid/edit/EsgCombo.h"

#include <QEvent>
#include <QFontMetrics>

namespace zfw {

void TEsgComboBox::SetLabelCaption(const QString& caption)
{
    if (!m_label) {
        m_label = new QLabel(parentWidget());
        m_label->setBuddy(this);
    }
    m_label->setText(caption);
    UpdateLabel();
}

void TEsgComboBox::SetLabelPosition(TLabelPosition pos)
{
    m_labelPosition = pos;
    UpdateLabel();
}

void TEsgComboBox::SetLabelMargin(int margin)
{
    m_labelMargin = margin;
    UpdateLabel();
}

void TEsgComboBox::SetLabelFont(const QFont& f)
{
    m_labelFont = f;
    UpdateLabel();
}

void TEsgComboBox::SetLabelTransparent(bool on)
{
    m_labelTransparent = on;
    UpdateLabel();
}

void TEsgComboBox::SetLabelAlwaysEnabled(bool on)
{
    m_labelAlwaysEnabled = on;
    UpdateLabel();
}

void TEsgComboBox::UpdateLabel()
{
    if (!m_label)
        return;
    if (m_label->parentWidget() != parentWidget())
        m_label->setParent(parentWidget());
    m_label->setAutoFillBackground(!m_labelTransparent);
    QFont f = LabelFont();
    if (FocusLabel && m_hasFocus)
        f.setBold(true);
    m_label->setFont(f);
    m_label->adjustSize();
    // The left places keep their distance from the caption's own width, not the label's.
    const QFontMetrics fm(m_label->font());
    const int w =
        fm.boundingRect(QRect(0, 0, 1000, 255), Qt::TextSingleLine, m_label->text()).right() + 1;
    m_label->move(LabelTopLeft(m_labelPosition, geometry(), m_label->size(), w, m_labelMargin));
    m_label->setEnabled(isEnabled() || m_labelAlwaysEnabled);
    // A box without a parent has nowhere to put its label: shown, it would be a window of
    // its own. An empty caption measures no width, so the label stays shown with the box.
    m_label->setVisible(!isHidden() && m_label->parentWidget());
}

void TEsgComboBox::moveEvent(QMoveEvent* e)
{
    QComboBox::moveEvent(e);
    UpdateLabel();
}

void TEsgComboBox::resizeEvent(QResizeEvent* e)
{
    QComboBox::resizeEvent(e);
    UpdateLabel();
}

void TEsgComboBox::showEvent(QShowEvent* e)
{
    QComboBox::showEvent(e);
    UpdateLabel();
}

void TEsgComboBox::hideEvent(QHideEvent* e)
{
    QComboBox::hideEvent(e);
    // A hide of the whole window leaves the box's own visibility, and the label's, alone.
    if (m_label && isHidden())
        m_label->hide();
}

void TEsgComboBox::changeEvent(QEvent* e)
{
    QComboBox::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        flatEnabledChanged();
    // A label without a font of its own follows the box's font (its own or its parent's) and
    // is placed again by the new text width.
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::ParentChange
        || e->type() == QEvent::FontChange)
        UpdateLabel();
}

}  // namespace zfw
