#pragma once
// A stock setting of the shop's configuration row, read afresh on the operation's connection.
#include "entities/config/Controller.Configuracao.h"
#include "platform/rtl/Exceptions.h"

namespace bv {

inline bool ConfigEstoque(bool TConfiguracao::*membro, db::Connection* conn)
{
  auto dao = TController_Configuracao::GetDao(conn);
  dao->Campos({membro}).Find(1);
  if (dao->Itens().Count() == 0) throw Exception(QStringLiteral("Configuração não encontrada"));
  return (*dao->First()).*membro;
}

} // namespace bv
