#pragma once
// "CAN receive": the frames of CAN_Rec_Frames.xml, 512, that the gateway takes from the bus:
// per frame its identifier, length and time-out, and where each data byte is stored.

#include "editors/fieldbus/core/UCANRuleFormat.h"
#include "ruleedit/URuleEditorFrame.h"

namespace zfw {

class TFReceiveCAN final : public TRuleEditorFrame {
    Q_OBJECT
public:
    explicit TFReceiveCAN(const RuleEditorContext& context, QWidget* parent = nullptr);

    // Null until the first showing.
    TRuleGrid* ACG_CAN_Receive = nullptr;

    // Size of the data area, set at each opening.
    int MAX_Byte = kCANReceiveAreaSize;

    const QStringList& Hint_ReceiveCAN() const { return hintList(0); }
    bool Do_Copy() const { return copyFlag(0); }

    // This window's names for the frame's grid handlers.
    void ACG_CAN_ReceiveDblClickCell(QObject* Sender, int ARow, int ACol)
    {
        DblClickCell(Sender, ARow, ACol);
    }
    void ACG_CAN_ReceiveKeyPress(QObject* Sender, char16_t& Key) { KeyPress(Sender, Key); }
    void ACG_CAN_ReceiveGridHint(QObject* Sender, int ARow, int ACol, QString& hintstr)
    {
        GridHint(Sender, ARow, ACol, hintstr);
    }

protected:
    RuleFileFormat prepareOpening() override;
    QString filePath() const override;
    void built() override;
};

}  // namespace zfw
