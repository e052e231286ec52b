#include "controls/ExtDropDown.h"

#include "platform/Clipboard.h"
#include "platform/Services.h"

#include <QApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionFrame>

#include <utility>

namespace zfw {

namespace {

// The edit's own look within the application style: a password edit masks each character with
// "*", whatever mark the application style uses, and an edit that takes no typing shows no
// caret.
class DropDownEditStyle final : public QProxyStyle {
public:
    explicit DropDownEditStyle(const TExtCustomDropDown* edit)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), m_edit(edit)
    {
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* opt, const QWidget* w) const override
    {
        if (metric == PM_TextCursorWidth && !m_edit->EditorEnabled())
            return 0;
        return QProxyStyle::pixelMetric(metric, opt, w);
    }

    int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }

private:
    const TExtCustomDropDown* m_edit;
};

}  // namespace

TExtCustomDropDown::TExtCustomDropDown(QWidget* parent, IClipboard* clipboard, IClock* clock)
    : QLineEdit(parent), m_clipboard(clipboard ? clipboard : &systemClipboard()), m_clock(clock)
{
    if (!m_clock) {
        m_ownClock = std::make_unique<SystemClock>();
        m_clock = m_ownClock.get();
    }
    resize(200, 21);
    auto* style = new DropDownEditStyle(this);
    style->setParent(this);
    setStyle(style);
    FDropDownForm = new TDropDownForm(this);
    // Hidden until the first opening, the popup has the size of the settings (a window that
    // was never sized would report the platform's default size).
    FDropDownForm->resize(FDropDownWidth, FDropDownHeight);
    // The user's sizing of the shown popup reaches the variant (its columns, its item panel).
    connect(FDropDownForm, &TDropDownForm::OnSizing, this, [this] { DoDropDownSizing(); });
    FButton = new TDropDownEditButton(this, this);
    connect(FButton, &TDropDownEditButton::OnClick, this, &TExtCustomDropDown::DropDownClick);
    // Pressing the arrow of an edit that lacks the focus brings the focus to the edit.
    FButton->SetFocusControl(this);
    setContextMenuPolicy(Qt::NoContextMenu);
    // A dropped text would land as it is, past the type's filter and into prefix or suffix.
    setAcceptDrops(false);
    // Committed input-method text is filtered as typing (eventFilter).
    installEventFilter(this);
    SetText(QString());
    FOldText.clear();
    auto refresh = [this] {
        if (FDroppedDown && FDropDownForm)
            FDropDownForm->InitializeAndUpdate();
    };
    FDropDownHeader.OnChange = refresh;
    FDropDownHeader.OnButtonsChanged = refresh;
    FDropDownFooter.OnChange = refresh;
    FDropDownFooter.OnButtonsChanged = refresh;
    SetSelectionColorStyle(scOffice2007);
    SetComponentStyle(tsOffice2007Luna);
    m_workArea = [](QPoint p) {
        QScreen* s = QGuiApplication::screenAt(p);
        if (!s)
            s = QGuiApplication::primaryScreen();
        return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    };
    AdjustEditHeight();
}

TExtCustomDropDown::~TExtCustomDropDown()
{
    // The popup is a top-level window of its own: destroy it with the edit. It is forgotten
    // first, so that its going is not taken for a deletion from outside.
    delete std::exchange(FDropDownForm, nullptr);
    // The label's own destruction sends it events; this half-destroyed edit must not see them.
    if (FLabel)
        FLabel->removeEventFilter(this);
    delete FLabel.data();
}

void TExtCustomDropDown::dropDownFormDestroying(TDropDownForm* form)
{
    if (form != FDropDownForm)
        return;
    // The popup is a window of its own that a caller can reach and delete. The edit then stays
    // without one (opening it does nothing), and the controls a variant placed on it come back
    // to the edit, hidden: the variant keeps them for its whole life.
    FDropDownForm = nullptr;
    FDroppedDown = false;
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == form->Header() || child == form->Footer())
            continue;
        child->hide();
        child->setParent(this);
    }
    DoDropDownFormDestroy();
}

DropDownLocale TExtCustomDropDown::locale() const
{
    return m_fixedLocale ? m_fixedLocale->sane() : DropDownLocale::fromQLocale(QLocale());
}

QString TExtCustomDropDown::GetText() const { return ValueOfRaw(QLineEdit::text(), m_text); }

void TExtCustomDropDown::SetText(const QString& value)
{
    const QString normal = NormalizedValue(value, m_text, locale());
    setText(m_text.prefix + normal + m_text.suffix);
    FOldText = normal;
    SetIsModified(false);
    FIsModified = false;
}

void TExtCustomDropDown::SetEditText(const QString& raw) { setText(raw); }

double TExtCustomDropDown::GetFloatValue() const
{
    return FloatValueOf(GetText(), m_text, locale());
}

void TExtCustomDropDown::SetMoneyText(const QString& value)
{
    const DropDownLocale loc = locale();
    const QString normal = NormalizedValue(value, m_text, loc);
    const QString raw = m_text.prefix + normal + m_text.suffix;
    const DropDownEditState st = FormatMoneyText(DropDownEditState::at(raw, int(raw.size())),
                                                 m_text, loc);
    setText(st.text);
    setCursorPosition(st.cursor);
    // The value SetText wrote is the one a cancelled popup restores, as after SetText itself.
    FOldText = normal;
    SetIsModified(false);
    FIsModified = false;
}

void TExtCustomDropDown::SetFloatValue(double value)
{
    if (const auto t = FloatValueText(value, m_text, locale())) {
        // A money value with decimals is regrouped after SetText's formatting, which groups
        // the thousands whatever AutoThousandSeparator says: written through SetText alone,
        // an edit set not to group showed grouped digits.
        if (m_text.editType == etMoney && m_text.precision >= 0)
            SetMoneyText(*t);
        else
            SetText(*t);
    }
    SetIsModified(true);
}

void TExtCustomDropDown::SetIntValue(qint64 value)
{
    if (const auto t = IntValueText(value, m_text, locale())) {
        if (m_text.editType == etMoney)
            SetMoneyText(*t);
        else
            SetText(*t);
    }
    SetIsModified(true);
}

void TExtCustomDropDown::SetIsModified(bool on)
{
    if (!m_text.editorEnabled || isReadOnly())
        return;
    setModified(on);
    FIsModified = on;
}

void TExtCustomDropDown::SetEditType(TDropDownEditType type)
{
    if (type == m_text.editType)
        return;
    m_text.editType = type;
    setEchoMode(type == etPassword ? QLineEdit::Password : QLineEdit::Normal);
    if (type == etPassword)
        CanUndo = false;
    const DropDownLocale loc = locale();
    const int c = ClassifyNumber(GetText(), loc);
    switch (type) {
    case etNumeric:
        if (c != 0)
            SetIntValue(0);
        break;
    case etFloat:
    case etMoney:
        if (c == 2 || c == 5)
            SetFloatValue(0);
        break;
    case etHex:
        if (c != 0 && c != 5)
            SetIntValue(0);
        break;
    default: break;
    }
}

void TExtCustomDropDown::SetPrecision(int precision)
{
    if (precision == m_text.precision
        || !(m_text.editType == etString || m_text.editType == etFloat
             || m_text.editType == etMoney))
        return;
    m_text.precision = precision;
    const int c = ClassifyNumber(GetText(), locale());
    SetFloatValue(c == 2 || c == 5 ? 0.0 : GetFloatValue());
}

DropDownEditState TExtCustomDropDown::editState() const
{
    DropDownEditState st;
    st.text = QLineEdit::text();
    st.cursor = cursorPosition();
    st.anchor = st.cursor;
    if (hasSelectedText()) {
        const int start = selectionStart();
        const int end = start + int(selectedText().size());
        st.anchor = st.cursor == start ? end : start;
    }
    return st;
}

void TExtCustomDropDown::applyState(const DropDownEditState& st)
{
    if (st.text != QLineEdit::text())
        setText(st.text);
    if (st.anchor == st.cursor)
        setCursorPosition(st.cursor);
    else
        setSelection(st.anchor, st.cursor - st.anchor);
}

void TExtCustomDropDown::applyStep(const DropDownEditStep& step)
{
    // An edit that grows past MaxLength is refused whole, as the platform's edit refuses a
    // character beyond its limit. The line edit cut the written text to the limit instead: a
    // character typed inside a full value pushed the last one out, and a money value regrouped
    // or a pasted number formatted past the limit lost its decimals.
    if (step.state.text.size() > maxLength() && step.state.text.size() > QLineEdit::text().size())
        return;
    const bool changed = step.state.text != QLineEdit::text();
    applyState(step.state);
    if (changed)
        emit textEdited(step.state.text);
    if (step.modified)
        SetIsModified(true);
}

void TExtCustomDropDown::SelectAll() { applyState(SelectAllValue(QLineEdit::text(), m_text)); }

void TExtCustomDropDown::SelectBeforeDecimal()
{
    applyState(zfw::SelectBeforeDecimal(QLineEdit::text(), m_text, locale()));
}

void TExtCustomDropDown::SelectAfterDecimal()
{
    applyState(zfw::SelectAfterDecimal(QLineEdit::text(), m_text, locale()));
}

void TExtCustomDropDown::SetDropDownWidth(int w)
{
    if (w == FDropDownWidth)
        return;
    FDropDownWidth = w;
    FUserDropDownWidth = -1;
}

void TExtCustomDropDown::SetDropDownHeight(int h)
{
    if (h == FDropDownHeight)
        return;
    FDropDownHeight = h;
    FUserDropDownHeight = -1;
}

void TExtCustomDropDown::SetDropDownButtonWidth(int w)
{
    if (w == FButtonWidth)
        return;
    FButtonWidth = w;
    FButton->FBWidth = qMax(w, 0);
    AdjustEditHeight();
}

void TExtCustomDropDown::SetDropDownButtonHint(const QString& hint)
{
    if (hint == FButtonHint)
        return;
    FButtonHint = hint;
    // The arrow inside the host is what the mouse rests on.
    FButton->setToolTip(hint);
    FButton->button()->setToolTip(hint);
}

const QImage& TExtCustomDropDown::DropDownButtonGlyph() const { return FButton->button()->Glyph; }

void TExtCustomDropDown::SetDropDownButtonGlyph(const QImage& glyph)
{
    FButton->button()->Glyph = glyph;
    FButton->button()->update();
}

void TExtCustomDropDown::AdjustEditHeight()
{
    // The margin is a quarter of the smaller of the edit's and the application's font height:
    // a large font does not make the margin grow with it.
    const int h = QFontMetrics(font()).height();
    const int hs = QFontMetrics(QGuiApplication::font()).height();
    const int minHeight = h + qMin(h, hs) / 4;
    if (height() < minHeight) {
        resize(width(), minHeight);
        return;
    }
    // Qt places children over the frame, where the edit's client area starts 2 pixels in.
    const int frame = 2;
    FButton->setBoundsFitted(
        QRect(width() - frame - FButton->FBWidth, frame, FButtonWidth, height() - 2 * frame));
    setTextMargins(0, 0, FButton->width() + 3, 0);
}

TRect TExtCustomDropDown::GetEditRect() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    return TRect::fromQRect(contents.marginsRemoved(textMargins()));
}

void TExtCustomDropDown::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    AdjustEditHeight();
    UpdateLabel();
}

void TExtCustomDropDown::moveEvent(QMoveEvent* event)
{
    QLineEdit::moveEvent(event);
    UpdateLabel();
}

void TExtCustomDropDown::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    if (FLabel && FLabel->parentWidget() && !FLabel->text().isEmpty())
        FLabel->show();
}

void TExtCustomDropDown::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    if (FLabel)
        FLabel->hide();
}

}  // namespace zfw
