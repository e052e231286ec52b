#pragma once
// "KNX Access": the rules of KNX_SetAccess.xml by which the gateway exchanges telegrams with
// KNX devices, 1024 rules each placed in the gateway's data array of 1500 bytes.

#include "editors/fieldbus/core/UKNXRuleFormat.h"
#include "ruleedit/URuleEditorFrame.h"

namespace zfw {

class TFKNXAccess final : public TRuleEditorFrame {
    Q_OBJECT
public:
    explicit TFKNXAccess(const RuleEditorContext& context, QWidget* parent = nullptr);

    TRuleGrid* ACG_KNX_in_Write = nullptr;  // null until the first showing
    // Size of the data array, set at each opening.
    int Max_Num_Byte = kKnxDataArray;

    const QStringList& Hint() const { return hintList(0); }
    bool Do_Copy_In_Write() const { return copyFlag(0); }
    // The rule grid's cell-click handler.
    void ACG_KNX_in_WriteClickCell(QObject* Sender, int ARow, int ACol)
    {
        ClickCell(Sender, ARow, ACol);
    }
    // Moves the rows below Num_Row of SGA up by one in columns 1 to 18 and empties those
    // columns of the last row; column 0 keeps its numbers. Nothing for a null grid or a row
    // outside the data rows.
    void Delete_Row(int Num_Row, TRuleGrid* SGA);

protected:
    RuleFileFormat prepareOpening() override;
    QString filePath() const override;
    void built() override;
};

}  // namespace zfw
