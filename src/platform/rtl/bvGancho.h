#pragma once
// A hook: a routine that a lower library calls and the program start fills with a routine of a higher
// library. Each hook is declared once, in the hooks header of the library that calls it, with its name
// and whether the running program needs it; what happens while an optional one is empty is written
// beside its declaration. Hooks are filled on the main thread before the program's other threads start.
#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace bv {

enum class TUsoGancho {
  Necessario, // the running program fills it; left empty it is reported at start (GanchosVazios)
  Opcional,   // may stay empty on purpose; the declaration says what happens then
};

// A needed hook was called while empty.
class EGanchoVazio : public Exception {
public:
  using Exception::Exception;
};

class GanchoBase {
public:
  GanchoBase(const char* nome, TUsoGancho uso);
  GanchoBase(const GanchoBase&) = delete;
  GanchoBase& operator=(const GanchoBase&) = delete;
  virtual ~GanchoBase() = default;

  QString Nome() const { return QString::fromLatin1(nome_); }
  bool Necessario() const { return uso_ == TUsoGancho::Necessario; }
  virtual bool Preenchido() const = 0;
  virtual void Esvazia() = 0;

private:
  const char* nome_;
  TUsoGancho uso_;
};

template <class F>
class Gancho;

template <class R, class... A>
class Gancho<R(A...)> final : public GanchoBase {
public:
  using Rotina = std::function<R(A...)>;
  using GanchoBase::GanchoBase;

  Gancho& operator=(Rotina r)
  {
    rotina_ = std::move(r);
    return *this;
  }
  explicit operator bool() const { return bool(rotina_); }
  bool Preenchido() const override { return bool(rotina_); }
  void Esvazia() override { rotina_ = nullptr; }
  // Runs the routine; an empty hook raises EGanchoVazio with its name.
  R operator()(A... a) const
  {
    if (!rotina_) throw EGanchoVazio(QStringLiteral("Gancho não preenchido: ") + Nome());
    return rotina_(std::forward<A>(a)...);
  }

private:
  Rotina rotina_;
};

// Every hook of the libraries linked into the program, in the order they were declared.
const std::vector<GanchoBase*>& Ganchos();
// The names of the needed hooks that are empty.
QStringList GanchosVazios();
// Empties every hook (tests start from nothing filled).
void EsvaziaGanchos();

} // namespace bv
