#pragma once
// UTF-16 to UTF-8 straight into a buffer that is reused across statements.
#include <QString>
#include <string>

namespace bv::db::detail {

inline void AppendUtf8(std::string& out, const QString& s)
{
  const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
  const qsizetype n = s.size();
  qsizetype i = 0;
  // ASCII runs straight into the buffer.
  const size_t start = out.size();
  out.resize(start + size_t(n));
  char* d = out.data() + start;
  while (i < n && p[i] < 0x80)
    *d++ = char(p[i++]);
  out.resize(start + size_t(i));
  for (; i < n; ++i) {
    char32_t c = p[i];
    if (c < 0x80) {
      out.push_back(char(c));
      continue;
    }
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD; // lone surrogate
    }
    if (c < 0x800) {
      out.push_back(char(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (c >> 18)));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    }
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

} // namespace bv::db::detail
