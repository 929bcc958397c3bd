#include "frame/bvConexoesAntecipadas.h"

#include "platform/db/Connection.h"
#include "platform/rtl/BrFormat.h"

#include <list>
#include <system_error>
#include <thread>

namespace bv::app {

namespace {

struct TAntecipada {
  bv::db::Connection* c = nullptr;
  bv::db::Connection::ErrorHandler aoErro;
  std::exception_ptr falha;
  std::thread t;
};

// Only the main thread reads or changes the list; each thread writes its own entry's failure only.
std::list<TAntecipada>& Pendentes()
{
  static std::list<TAntecipada> l;
  return l;
}

std::list<TAntecipada>::iterator Busca(const bv::db::Connection& c)
{
  auto& l = Pendentes();
  for (auto i = l.begin(); i != l.end(); ++i)
    if (i->c == &c) return i;
  return l.end();
}

} // namespace

void DefineAlvo(bv::db::Connection& c, const TAlvoConexao& alvo)
{
  c.SetServer(alvo.Servidor);
  c.SetPassword(alvo.Senha);
  c.SetUsername(alvo.Usuario);
  c.SetDatabase(alvo.Banco);
  c.SetPort(bv::StrToInt(alvo.Porta));
}

bool NoAlvo(const bv::db::Connection& c, const TAlvoConexao& alvo)
{
  bool ok = false;
  const int porta = alvo.Porta.trimmed().toInt(&ok);
  return ok && c.Server() == alvo.Servidor && c.Password() == alvo.Senha && c.Username() == alvo.Usuario &&
         c.Database() == alvo.Banco && c.Port() == porta;
}

void AntecipaConexao(bv::db::Connection& c)
{
  if (bv::db::Connection::MonitorActive() || Busca(c) != Pendentes().end()) return;
  auto& l = Pendentes();
  TAntecipada& a = l.emplace_back();
  a.c = &c;
  a.aoErro = c.OnError();
  c.SetOnError(nullptr);
  try {
    a.t = std::thread([&a] {
      try {
        a.c->Connect();
      } catch (...) {
        a.falha = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    // No thread: the owner connects it as before.
    c.SetOnError(std::move(a.aoErro));
    l.pop_back();
  }
}

std::optional<std::exception_ptr> ReclamaConexao(bv::db::Connection& c)
{
  const auto i = Busca(c);
  if (i == Pendentes().end()) return std::nullopt;
  i->t.join();
  c.SetOnError(std::move(i->aoErro));
  std::exception_ptr falha = i->falha;
  Pendentes().erase(i);
  return falha;
}

void EncerraConexoesAntecipadas()
{
  while (!Pendentes().empty()) {
    bv::db::Connection& c = *Pendentes().front().c;
    (void)ReclamaConexao(c);
    c.Disconnect();
  }
}

} // namespace bv::app
