// The drop-down edits' text model and the spin edit's values: text typed, pasted or held in a
// cell, under any edit type. First byte: edit type (low 4 bits), signed (bit 4), a prefix and
// suffix (bit 5), a comma locale (bit 6), precision 2 (bit 7, else -1); the rest (UTF-8) is
// pasted, typed character by character, and read as a date, a time and a spin value.

#include "FuzzSupport.h"

#include "controls/core/DropDownText.h"
#include "controls/core/SpinValue.h"

#include <cmath>

namespace {

using namespace zfw;

void checkState(const DropDownEditState& st, const DropDownTextSettings& s)
{
    ZFW_FUZZ_CHECK(st.cursor >= 0 && st.cursor <= st.text.size());
    ZFW_FUZZ_CHECK(st.anchor >= 0 && st.anchor <= st.text.size());
    // The prefix and the suffix stay where they are.
    ZFW_FUZZ_CHECK(st.text.startsWith(s.prefix));
    ZFW_FUZZ_CHECK(st.text.endsWith(s.suffix));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    DropDownTextSettings s;
    s.editType = TDropDownEditType(data[0] & 0x0F) > etValidChars
                     ? etString
                     : TDropDownEditType(data[0] & 0x0F);
    s.isSigned = data[0] & 0x10;
    if (data[0] & 0x20) {
        s.prefix = QStringLiteral("$");
        s.suffix = QStringLiteral(" EUR");
    }
    s.precision = data[0] & 0x80 ? 2 : -1;
    s.validChars = QStringLiteral("0123456789-");
    const DropDownLocale loc = data[0] & 0x40 ? DropDownLocale{u',', u'.'} : DropDownLocale{};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           qsizetype(size - 1));

    ZFW_FUZZ_CHECK(std::isfinite(TextToFloat(text, loc)));
    const int c = ClassifyNumber(text, loc);
    ZFW_FUZZ_CHECK(c == 0 || c == 1 || c == 2 || c == 5);

    DropDownEditState st = DropDownEditState::at(RawForValue(QString(), s, loc),
                                                 int(s.prefix.size()));
    checkState(st, s);
    const DropDownEditStep pasted = Paste(st, text, 0, s, loc);
    checkState(pasted.state, s);
    ZFW_FUZZ_CHECK(std::isfinite(FloatValueOf(ValueOfRaw(pasted.state.text, s), s, loc)));
    for (QChar ch : text.left(64)) {
        st = TypeChar(st, ch, false, false, s, loc).state;
        checkState(st, s);
        st = PressKey(st, DropDownKey::Left, false, s, loc).state;
        st = PressKey(st, DropDownKey::End, true, s, loc).state;
        checkState(st, s);
    }

    const LocaleFormats formats;
    if (const auto d = ParseShortDate(text, formats))
        ZFW_FUZZ_CHECK(d->isValid());
    if (const auto t = ParseTime(text, formats))
        ZFW_FUZZ_CHECK(t->isValid());
    SpinSettings spin;
    for (TEsgSpinType kind : {sptNormal, sptFloat, sptDate, sptTime}) {
        spin.type = kind;
        const QString stepped = SpinStepText(text, int(size % 12), true, false, spin, formats,
                                             45000.5);
        ZFW_FUZZ_CHECK(!stepped.isEmpty() || kind == sptDate);
        ZFW_FUZZ_CHECK(!SpinReformat(text, spin, formats, 45000.5).isEmpty());
    }
    return 0;
}
