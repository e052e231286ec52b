// Edit masks of the grid's columns (from layout files and forms) in the line edit's form. Any
// bytes as the mask text.

#include "FuzzSupport.h"

#include "grid/core/EditMask.h"

namespace {

bool isMeta(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}").contains(c); }

// Walks an input mask as the line edit does and counts its positions.
void countPositions(const QString& inputMask, int& positions, int& inputs)
{
    positions = 0;
    inputs = 0;
    const qsizetype end = inputMask.lastIndexOf(u';');
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = inputMask.at(i);
        if (c == u'\\') {
            ++i;
            ++positions;
        } else if (c == u'>' || c == u'<' || c == u'!') {
        } else if (isMeta(c)) {
            ++positions;
            ++inputs;
        } else {
            ++positions;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(zfw::fuzz::bytesOf(data, size));
    const zfw::LineEditMask m = zfw::LineEditMaskOf(text);
    ZFW_FUZZ_CHECK(m.inputPositions <= m.positions);
    ZFW_FUZZ_CHECK(m.positions <= text.size());
    ZFW_FUZZ_CHECK(m.inputMask.isEmpty() == (m.positions == 0));
    if (!m.inputMask.isEmpty()) {
        ZFW_FUZZ_CHECK(m.inputMask.size() >= 2 && m.inputMask.at(m.inputMask.size() - 2) == u';');
        ZFW_FUZZ_CHECK(!isMeta(m.inputMask.back()));
        int positions = 0;
        int inputs = 0;
        countPositions(m.inputMask, positions, inputs);
        ZFW_FUZZ_CHECK(positions == m.positions && inputs == m.inputPositions);
    }
    ZFW_FUZZ_CHECK(m.literalAt.size() == m.positions);
    ZFW_FUZZ_CHECK(m.literalAt.count(false) == m.inputPositions);
    // The input itself as a shown text, of the mask's length and of its own: the stored value
    // never grows, and a full mask keeps every input position.
    for (const QString& shown :
         {text.left(m.positions).leftJustified(m.positions, m.blank), text}) {
        const QString stored = zfw::MaskedValueOf(m, shown);
        ZFW_FUZZ_CHECK(stored.size() <= shown.size());
        if (zfw::MaskIsFull(m, shown) && !m.saveLiterals)
            ZFW_FUZZ_CHECK(stored.size() == m.inputPositions);
    }
    ZFW_FUZZ_CHECK(zfw::MaskFitsText(m, text.left(m.positions)));
    const zfw::LineEditMask again = zfw::LineEditMaskOf(text);
    ZFW_FUZZ_CHECK(again.inputMask == m.inputMask && again.saveLiterals == m.saveLiterals);
    return 0;
}
