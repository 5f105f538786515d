/*
 * Upper-cases text one code point at a time: UTF-8 is decoded, each code point looked up by binary
 * search and the result encoded again.
 */
#include "title/upper_case.h"

#include <algorithm>

#include "app/text_utf.h"
#include "title/upper_case_table.h"

std::string upperCaseText(std::string_view utf8) {
    const UpperCaseEntry* begin = upperCaseTable;
    const UpperCaseEntry* end = upperCaseTable + upperCaseTableSize;
    std::u32string out;
    for (char32_t cp : utf8ToUtf32(utf8)) {
        const UpperCaseEntry* e =
            std::lower_bound(begin, end, cp, [](const UpperCaseEntry& x, char32_t c) { return x.From < c; });
        // lower_bound may stop at a larger entry, hence the equality test.
        if (e != end && e->From == cp)
            out.append(e->To, e->Count);
        else
            out.push_back(cp);
    }
    return utf32ToUtf8(out);
}
