#pragma once
// Parameter and field names compare without regard to letter case.
#include <QAnyStringView>
#include <QString>

namespace bv::db::detail {

// A name to look for: ASCII names (nearly all) compare without any conversion.
class NameKey {
public:
  explicit NameKey(QAnyStringView v) : v_(v)
  {
    v.visit([this](auto s) {
      using S = decltype(s);
      if constexpr (std::is_same_v<S, QStringView>) {
        utf16_ = s.utf16();
        for (QChar c : s)
          ascii_ = ascii_ && c.unicode() < 0x80;
      } else {
        bytes_ = reinterpret_cast<const unsigned char*>(s.data());
        for (auto c : s)
          ascii_ = ascii_ && (unsigned char)c < 0x80;
      }
    });
  }

  bool Matches(const QString& a) const
  {
    if (!ascii_) return QAnyStringView::compare(a, v_, Qt::CaseInsensitive) == 0;
    const qsizetype n = v_.size();
    if (a.size() != n) return false;
    const char16_t* q = reinterpret_cast<const char16_t*>(a.utf16());
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t x = q[i];
      const char16_t y = bytes_ ? char16_t(bytes_[i]) : utf16_[i];
      if (x == y) continue;
      if (x >= 0x80) return false;
      const char16_t lx = (x >= 'A' && x <= 'Z') ? char16_t(x + 32) : x;
      const char16_t ly = (y >= 'A' && y <= 'Z') ? char16_t(y + 32) : y;
      if (lx != ly) return false;
    }
    return true;
  }

private:
  QAnyStringView v_;
  const unsigned char* bytes_ = nullptr;
  const char16_t* utf16_ = nullptr;
  bool ascii_ = true;
};

} // namespace bv::db::detail
