#pragma once
// TFDefOffset: where each data byte of each DeviceNet slave goes in the gateway's input and
// output arrays. The slave grid lists the slaves of DNETM_Net.xml; the two byte grids show the
// bytes of the slave chosen there, one row per byte, and follow the choice: the edits of the
// slave left are stored into it first. OK checks that no output offset is taken twice and
// writes DNETM_DefOff.xml.
//
// Not a rule grid: it is built from the frame's parts (title band, buttons, language, the
// project file conventions) around a window-free model.

#include "editors/fieldbus/core/UDeviceNetOffsets.h"
#include "platform/Form.h"
#include "ruleedit/URuleEditorContext.h"

class QLabel;
class QSplitter;
class QTabWidget;

namespace zfw {

class TExtColumnGrid;
class TLbButton;

class TFDefOffset final : public TForm {
    Q_OBJECT
public:
    explicit TFDefOffset(const RuleEditorContext& context, QWidget* parent = nullptr);
    ~TFDefOffset() override;

    // Handlers
    void FormShow();
    // The slave grid's current row has become the slave shown.
    void ACG_DN_SlavesClick();
    void bitbtn1Click();

    // The frame's steps
    // Reads the slave list file into the slaves and the slave grid, in place of those held;
    // the byte grids show no slave until one is chosen. What cannot be read is told.
    void Load_Slave_DN();
    // Reads the offsets file into the slaves loaded; what cannot be read is told.
    void Load_Offset_Slave_DN();
    void Select_First();
    void Update_Slave_DN();
    bool Save_Data_ByteIN_ByteOUT();
    void Reset_Array_Check() { m_model.Reset_Array_Check(); }
    bool Check_Data();
    // Writes the slaves' offsets as they stand to the offsets file; a failed write is shown
    // and answers false.
    bool Save_Offset_Slave_DN();
    void Set_Lang() override;

    QWidget* P_Title = nullptr;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    TExtColumnGrid* ACG_DN_Slaves = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    TExtColumnGrid* ACG_ByteIN = nullptr;
    TExtColumnGrid* ACG_ByteOUT = nullptr;
    TLbButton* Btn_OK = nullptr;
    TLbButton* Btn_Cancel = nullptr;

    // Index in the slave list of the slave the byte grids show; -1 none.
    int Slave_Before_Select = -1;

    const TDefOffsetModel& model() const { return m_model; }
    const std::vector<TSlave_DN>& List_Slaves_DN() const { return m_model.List_Slaves_DN; }

    // Closing by the title bar or Escape is a Cancel: Qt's would close with 0, and a caller
    // reads Cancel as 2.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void selectSlave(int row);
    void setupByteGrid(TExtColumnGrid* g, int size);
    // Keeps what a load could not read for the question at OK, and tells it at once unless
    // the opening tells all its loads together.
    void noteLoad(const DefOffsetOpening& loaded);
    void fillByteGrid(TExtColumnGrid* g, const QStringList& offsets, const QStringList& mnemonics);
    QString text(int n) const;

    RuleEditorContext m_ctx;
    TDefOffsetModel m_model;
    DefOffsetOpening m_opening;
    bool m_opening_now = false;
};

}  // namespace zfw
