#pragma once
// Reading the escapes of a JSON string, for the node parser and the table
// reader, which both read a string from its text once their scan has found
// its closing quote (see tabletext::CheckedStringEnd). Internal to platform/.
#include <cstdint>
#include <string>

#include "platform/TableText.h"

namespace platform::jsonescape {

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

inline bool ReadHex4(const char* p, uint32_t& out) {
    out = 0;
    for (int k = 0; k < 4; ++k) {
        const int digit = HexDigit(p[k]);
        if (digit < 0) return false;
        out = out << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

inline void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | cp >> 6));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | cp >> 12));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | cp >> 18));
        out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The escape at `p` (a backslash): its code point and the bytes it takes, or
// false on an escape JSON does not have or a surrogate without its pair.
inline bool ReadEscape(const char* p, uint32_t& cp, int& length) {
    switch (p[1]) {
    case '"': cp = '"'; break;
    case '\\': cp = '\\'; break;
    case '/': cp = '/'; break;
    case 'b': cp = '\b'; break;
    case 'f': cp = '\f'; break;
    case 'n': cp = '\n'; break;
    case 'r': cp = '\r'; break;
    case 't': cp = '\t'; break;
    case 'u': {
        if (!ReadHex4(p + 2, cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (p[6] != '\\' || p[7] != 'u' || !ReadHex4(p + 8, low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            length = 12;
            return true;
        }
        length = 6;
        return true;
    }
    default: return false;
    }
    length = 2;
    return true;
}

// Appends the text of the string whose escapes begin at `p` (a backslash) to
// `out`, up to its closing quote; false on a bad escape.
inline bool AppendEscaped(const char* p, std::string& out) {
    for (;;) {
        if (*p == '"') return true;
        uint32_t cp = 0;
        int length = 0;
        if (!ReadEscape(p, cp, length)) return false;
        AppendUtf8(out, cp);
        p += length;
        const char* next = tabletext::FindQuoteOrEscape(p);
        out.append(p, static_cast<size_t>(next - p));
        p = next;
    }
}

// The text of the string that starts at `text` (past its opening quote),
// its escapes read, into `out`; false on a bad escape.
inline bool Unescape(const char* text, std::string& out) {
    const char* escape = tabletext::FindQuoteOrEscape(text);
    out.assign(text, static_cast<size_t>(escape - text));
    return AppendEscaped(escape, out);
}

// The same check, without the text.
inline bool CheckEscaped(const char* p) {
    for (;;) {
        if (*p == '"') return true;
        uint32_t cp = 0;
        int length = 0;
        if (!ReadEscape(p, cp, length)) return false;
        p = tabletext::FindQuoteOrEscape(p + length);
    }
}

} // namespace platform::jsonescape
