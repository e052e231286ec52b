/*
 * Binds the Modbus RTU master window to the shared rule-editor frame and the ModbusM_SetAccess
 * file; its read and write tabs each hold one grid. Once built, it takes its tab and grid pointers
 * and filters tooltips off six buttons. Each read row keeps a topic index as the row object of the
 * file's first table: the Topic combo writes it and ComboItem_Topic reads it back.
 */
#include "editors/fieldbus/UModbusSetAccess.h"

#include "common/UComon.h"
#include "controls/LbButton.h"
#include "grid/ColumnGrid.h"

#include <QEvent>
#include <QTabWidget>

namespace zfw {

namespace {

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TFSetAccess";
    n.pageControl = "PageControl1";
    n.tabs = {"TS_Modbus_Read", "TS_Modbus_Write"};
    n.grids = {"ACG_Modbus_Read", "ACG_Modbus_Write"};
    n.clientWidth = 1040;
    n.clientHeight = 337;
    return n;
}

}  // namespace

TFSetAccess::TFSetAccess(const RuleEditorContext& context, QWidget* parent)
    : TRuleEditorFrame(context, names(), modbusRtuRuleFormat(), parent)
{
}

void TFSetAccess::built()
{
    PageControl1 = pageControl();
    TS_Modbus_Read = PageControl1->widget(0);
    TS_Modbus_Write = PageControl1->widget(1);
    ACG_Modbus_Read = grid(0);
    ACG_Modbus_Write = grid(1);
    // The read grid shows its header hints and, over a rule's cell, the cell's text; the write
    // grid and the buttons keep their hint texts (a language change still sets them) but show
    // none.
    ACG_Modbus_Read->HintShowCells = true;
    for (TLbButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        b->installEventFilter(this);
}

bool TFSetAccess::eventFilter(QObject* watched, QEvent* event)
{
    // Swallowing the ToolTip event hides a button's hint. All other events, and tooltips on
    // non-button objects, go on to the frame.
    if (event->type() == QEvent::ToolTip && qobject_cast<TLbButton*>(watched))
        return true;
    return TRuleEditorFrame::eventFilter(watched, event);
}

QString TFSetAccess::filePath() const { return context().state->File_ModbusM_SetAccess; }

RuleFileFormat TFSetAccess::prepareOpening()
{
    NByte_IN = kModbusDataAreaSize;
    NByte_OUT = kModbusDataAreaSize;
    return modbusRtuRuleFormat(List_Publish_Topic, NByte_IN, NByte_OUT);
}

int TFSetAccess::ComboItem_Topic(int r) const
{
    const RuleFile* f = ruleFile();
    // Without a rule file, or for a row holding no object, the answer is -1.
    if (!f)
        return -1;
    const QVariant index = f->tables[0].rowObject(r);
    return index.isValid() ? index.toInt() : -1;
}

int TFSetAccess::Get_Index_From_Topic(const QString& Topic, int index) const
{
    return zfw::Get_Index_From_Topic(List_Publish_Topic, Topic, index);
}

QString TFSetAccess::Get_Topic_From_Index(int Index) const
{
    return zfw::Get_Topic_From_Index(List_Publish_Topic, Index);
}

void TFSetAccess::ComboChange(QObject* Sender, int ACol, int ARow, int AItemIndex,
                              const QString& ASelection)
{
    // Only combos of the read grid are passed on, as table 0; any other sender, null included, is
    // dropped.
    if (Sender && Sender == ACG_Modbus_Read)
        comboChange(0, ACol, ARow, AItemIndex, ASelection);
}

void TFSetAccess::comboChange(int table, int ACol, int ARow, int AItemIndex, const QString&)
{
    RuleEditorModel* m = model();
    if (!m || table != 0)
        return;
    RuleTable& read = m->file().tables[0];
    // The combo's item index becomes the row's object. For example, an item index of 2 chosen in
    // row 5 is stored for row 5, and ComboItem_Topic(5) then returns 2.
    if (ACol == read.format().col(u"Index_Topic"))
        read.setRowObject(ARow, AItemIndex);
}

}  // namespace zfw
