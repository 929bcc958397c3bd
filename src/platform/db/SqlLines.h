#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace bv::db {

// The SQL text of a query as lines; every change tells the query (which then closes and unprepares).
class SqlLines {
public:
  explicit SqlLines(std::function<void()> changed) : changed_(std::move(changed)) {}

  void Add(const QString& line)
  {
    lines_.push_back(line);
    changed_();
  }
  void Clear()
  {
    if (lines_.isEmpty()) return;
    lines_.clear();
    changed_();
  }
  // Lines joined with "\n".
  QString Text() const { return lines_.join(u'\n'); }
  void SetText(const QString& text)
  {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines_ = t.isEmpty() ? QStringList() : t.split(u'\n');
    changed_();
  }
  int Count() const { return int(lines_.size()); }
  bool IsEmpty() const { return lines_.isEmpty(); }
  const QString& operator[](int i) const { return lines_.at(i); }
  const QStringList& Lines() const { return lines_; }

private:
  QStringList lines_;
  std::function<void()> changed_;
};

} // namespace bv::db
