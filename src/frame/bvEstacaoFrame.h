#pragma once
// What the frame's helper routines read of the station (the administrator's consent, the offline, kiosk
// and touch modes): its connection, its till row, the keyboard lock and who released an action. The till's
// station context (till/bvEstacao.h) is one; a station installed above the frame answers through the hook
// EstacaoInstalada (frame/bvGanchos.h), else the main data module does.
#include <cstdint>

namespace bv::db {
class Connection;
class Query;
} // namespace bv::db

namespace bv::frame {

class IEstacaoFrame {
public:
  virtual ~IEstacaoFrame() = default;

  // The station's connection.
  virtual bv::db::Connection& Conexao() = 0;
  // The till row as a dataset, for the routines that edit or refresh it.
  virtual bv::db::Query& LinhaCaixa() = 0;
  // Keyboard and mouse locked while a prompt of the sale waits.
  virtual bool& TecladoMouseBloqueado() = 0;
  // Forgets (0) or records who released the action under way.
  virtual void SetFuncionarioLiberacao(int32_t CodFuncionario) = 0;
};

// The station the frame's routines read: the one installed above it, else the main data module; null
// without either.
IEstacaoFrame* EstacaoFrame();

} // namespace bv::frame
