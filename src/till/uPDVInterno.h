#pragma once
// Small readers shared by the sale routines' units.
#include "entities/config/bvChavesConfig.h"
#include "frame/uDM1.h"
#include "platform/rtl/BrFormat.h"

namespace bv::pdv {

// The shop's settings row of the key's table (TabConfiguracao or TabConfiguracao2), opened on first use.
inline bv::db::Query& LinhaConfiguracao(const bv::config::TChaveConfig& chave)
{
  bv::db::Query& q =
      chave.Tabela == bv::config::TTabelaConfig::Configuracao ? DM1->TabConfiguracao : DM1->TabConfiguracao2;
  if (!q.Active()) q.Open();
  return q;
}
// The setting's field; null without a row.
inline bv::db::Field* CampoConfiguracao(bv::config::TChaveCampo chave)
{
  return bv::config::Campo(LinhaConfiguracao(*chave), *chave);
}
inline bool Configuracao(bv::config::TChaveLogica chave)
{
  return bv::config::Logico(LinhaConfiguracao(*chave), chave);
}
inline double ConfiguracaoNumero(bv::config::TChaveNumerica chave)
{
  return bv::config::Numero(LinhaConfiguracao(*chave), chave);
}

// A field of the till row (QCaixa), which must be open.
inline bv::db::Field& Caixa(const char* campo)
{
  return DM1->QCaixa.FieldByName(QLatin1String(campo));
}

// The open sale: the sale row on screen, else the one the till row names; 0 without one.
inline int CodVendaAberta()
{
  bv::db::Query& v = DM1->TabVenda;
  if (v.Active() && !v.IsEmpty()) return v.FieldByName(QStringLiteral("codvenda")).AsInteger();
  return DM1->QCaixa.Active() ? bv::StrToIntDef(Caixa("codvenda").AsString().trimmed(), 0) : 0;
}

} // namespace bv::pdv
