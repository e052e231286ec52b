#pragma once
// "CAN transmit": the frames of CAN_Send_Frames.xml, 512, that the gateway sends on the bus:
// per frame its identifier, length, when it is sent, and where each data byte comes from.

#include "editors/fieldbus/core/UCANRuleFormat.h"
#include "ruleedit/URuleEditorFrame.h"

namespace zfw {

class TFTransmitCAN final : public TRuleEditorFrame {
    Q_OBJECT
public:
    explicit TFTransmitCAN(const RuleEditorContext& context, QWidget* parent = nullptr);

    // Null until the first showing.
    TRuleGrid* ACG_CAN_Transmit = nullptr;

    // Size of the data area, set at each opening.
    int MAX_Byte = kCANTransmitAreaSize;
    // 1 at each opening: the identifier range follows each frame's own Type and the Time of a
    // frame on a timer is checked. Set to 0 before OK, every identifier is bounded by CAN_Type
    // and no Time is checked.
    int Hard_Type = 0;
    // The Type of a frame stored without one: 0 "2.0A (11 bits)", else "2.0B (29 bits)". Nothing
    // sets it.
    int CAN_Type = 0;
    // Nothing sets them; read at the opening. A frame stored without its sending values loads
    // with OnChange "Y" and OnTimer "N" when Send_Type is 0, else with OnChange "N" and
    // OnTimer "Y"; a frame on a timer without its Time takes Send_Time, one not on a timer
    // an empty Time.
    int Send_Type = 0;
    int Send_Time = 0;

    const QStringList& Hint_TransmitCAN() const { return hintList(0); }
    bool Do_Copy() const { return copyFlag(0); }

    // This window's names for the frame's grid handlers.
    void ACG_CAN_TransmitDblClickCell(QObject* Sender, int ARow, int ACol)
    {
        DblClickCell(Sender, ARow, ACol);
    }
    void ACG_CAN_TransmitKeyPress(QObject* Sender, char16_t& Key) { KeyPress(Sender, Key); }
    void ACG_CAN_TransmitGridHint(QObject* Sender, int ARow, int ACol, QString& hintstr)
    {
        GridHint(Sender, ARow, ACol, hintstr);
    }

protected:
    RuleFileFormat prepareOpening() override;
    QString filePath() const override;
    void built() override;
    void opened() override;
};

}  // namespace zfw
