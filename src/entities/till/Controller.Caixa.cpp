/*
 * Keeps the state of each till in its row: current sale, daily sequence, PIN pad port and NFC-e
 * contingency. Single-column readers go through Le, which raises for a till without a row; plain
 * writes go through Grava, which does not check. Contingency runs as a cycle: EntrarContingencia
 * stamps the time and zeroes the count, IncrementaQtdContingencia raises the count,
 * DeveSairContingencia weighs both against the configured limits and SairContingencia ends it.
 * SituacaoEmissao gathers in one query what the issue of a sale's NFC-e starts from.
 */
#include "entities/till/Controller.Caixa.h"

#include "entities/config/Controller.Configuracao.h"
#include "entities/config/Controller.ConfiguracaoNfce.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/bvStatusNFCe.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include "platform/rtl/DateTime.h"

#include <cmath>

using namespace bv;
using T = TCaixa;

namespace {

[[noreturn]] void Inexistente(int32_t codcaixa)
{
  throw Exception(QStringLiteral("Caixa %1 não cadastrado").arg(codcaixa));
}

// The one row of the till with the named columns; raises when there is none.
T Le(int32_t codcaixa, TbvDAO<T>::Membros campos, db::Connection* conn)
{
  auto dao = TController_Caixa::GetDao(conn);
  dao->Campos(campos).AddWhere(&T::Codcaixa, codcaixa).Find(1);
  if (dao->Itens().Count() == 0) Inexistente(codcaixa);
  T r;
  // Copied out because the list and its items belong to the DAO, which ends with this function.
  // Callers must name in campos each column they read from the result.
  CopyObject(dao->Itens()[0], r);
  return r;
}

// Updates by key without looking at how many rows changed, so a wrong till code passes silently
// here, unlike in Le.
void Grava(int32_t codcaixa, const QList<TCampoValor>& valores, db::Connection* conn)
{
  TController_Caixa::GetDao(conn)->Update(valores, {CampoValor(&T::Codcaixa, codcaixa)});
}

TDateTime Agora()
{
  return bv::Now();
}

// Whole minutes between now and t (a null time, 0, counts as very long ago).
int64_t MinutosDesde(TDateTime t)
{
  // A TDateTime counts days, so the difference times 86400000 is milliseconds. Rounding comes
  // before the integer division: five minutes that come out as 299999.9999 ms become 300000 and
  // give 5, not 4. Part minutes are dropped (90 s gives 1), and fabs makes a time ahead of this
  // clock count by its distance too.
  const double dias = std::fabs(double(bv::Now()) - double(t));
  return int64_t(std::llround(dias * 86400000.0)) / 60000;
}

} // namespace

ibvDAO<T> TController_Caixa::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

bool TController_Caixa::Existe(int32_t codcaixa, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codcaixa}).AddWhere(&T::Codcaixa, codcaixa).Find(0);
  return dao->Itens().Count() > 0;
}

bool TController_Caixa::CaixaLivre(int32_t codcaixa, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codcaixa, &T::Status}).AddWhere(&T::Codcaixa, codcaixa).Find(0);
  // First gives an empty entity when no row was found, and its empty Status does not match, so an
  // unknown till reads as not free instead of raising.
  return dao->First()->Status == QLatin1String("Livre");
}

std::unique_ptr<T> TController_Caixa::GetDadosCaixa(int32_t codcaixa, db::Connection* conn)
{
  // Does not go through Le, because an unknown till must give an empty entity here and not an
  // exception. A caller that needs another column has to have it added to this list.
  auto dao = GetDao(conn);
  dao->Campos({&T::Codcaixa, &T::Codmodeloserie, &T::Numerocaixa, &T::Codmovimentoacumulado,
               &T::CodFuncionarioAberturaDia, &T::ControlaCaixa})
      .AddWhere(&T::Codcaixa, codcaixa)
      .Find(1);
  return dao->First();
}

int32_t TController_Caixa::GetCodModeloSerie(int32_t codcaixa, db::Connection* conn)
{
  return Le(codcaixa, {&T::Codmodeloserie}, conn).Codmodeloserie;
}

QString TController_Caixa::GetNumeroCaixa(int32_t codcaixa, db::Connection* conn)
{
  return Le(codcaixa, {&T::Numerocaixa}, conn).Numerocaixa;
}

QString TController_Caixa::GetPortaPinPad(int32_t codcaixa, db::Connection* conn)
{
  return Le(codcaixa, {&T::PortaPinPad}, conn).PortaPinPad;
}

void TController_Caixa::SetPortaPinPad(int32_t codcaixa, const QString& porta, db::Connection* conn)
{
  Grava(codcaixa, {CampoValor(&T::PortaPinPad, porta.trimmed())}, conn);
}

bool TController_Caixa::MercadoPagoAtivo(int32_t codcaixa, db::Connection* conn)
{
  return Le(codcaixa, {&T::Mp_Ativo}, conn).Mp_Ativo;
}

void TController_Caixa::SetCodVenda(int32_t codcaixa, int32_t codvenda, db::Connection* conn)
{
  Grava(codcaixa, {CampoValor(&T::Codvenda, codvenda > 0 ? QString::number(codvenda) : QString())}, conn);
}

// The step and the reading of the new value are one DAO call. Reading first and writing afterwards
// would let two stations take the same number.
int32_t TController_Caixa::ProximaSequenciaDiaria(int32_t codcaixa, db::Connection* conn)
{
  try {
    return GetDao(conn)
        ->Incrementa(Membro<T>(&T::SequenciaDiaria).Nome(), Value(int32_t(1)), {CampoValor(&T::Codcaixa, codcaixa)})
        .ToInt32();
  } catch (const Exception&) {
    // The till is looked up only after a failure, so the usual path costs one statement. A missing
    // row becomes the usual "não cadastrado" message; any other failure goes on unchanged.
    if (!Existe(codcaixa, conn)) Inexistente(codcaixa);
    throw;
  }
}

bool TController_Caixa::EmContingencia(int32_t codcaixa, bool HonraForcada, db::Connection* conn)
{
  // Checked before the till is read: while the forced contingency is on, even a till code without
  // a row answers true instead of raising. With HonraForcada false the till's own flag decides
  // alone.
  if (HonraForcada && TController_Configuracao::EmContingenciaForcada()) return true;
  return Le(codcaixa, {&T::EmContigencia}, conn).EmContigencia;
}

namespace {
// One row of the query in SituacaoEmissao. The member names are the aliases of its select, so a
// new column needs a member here and a prop in Meta. The last four are selected on PostgreSQL only
// and otherwise stay at their defaults.
struct TLinhaSituacaoEmissao final : TbvEntidade {
  BV_ENTIDADE
  int32_t Codcaixa = 0;
  bool Caixaexiste = false, Emcontingencia = false;
  QString Status;
  QString Chave;
  bool Naoconfirmada = false;
  int32_t Crt = 0;
  QString Pastacopiaxml;
  bool Itemcomanda = false, Beneficiolc224 = false;
};
const EntityMeta& TLinhaSituacaoEmissao::Meta()
{
  // The static reference makes the description be built once, on the first call, and shared
  // afterwards.
  static const EntityMeta& m = entity<TLinhaSituacaoEmissao>("Controller.Caixa.TLinhaSituacaoEmissao")
                                   .prop(BV_MEMBRO(Codcaixa))
                                   .prop(BV_MEMBRO(Caixaexiste))
                                   .prop(BV_MEMBRO(Emcontingencia))
                                   .prop(BV_MEMBRO(Status))
                                   .prop(BV_MEMBRO(Chave))
                                   .prop(BV_MEMBRO(Naoconfirmada))
                                   .prop(BV_MEMBRO(Crt))
                                   .prop(BV_MEMBRO(Pastacopiaxml))
                                   .prop(BV_MEMBRO(Itemcomanda))
                                   .prop(BV_MEMBRO(Beneficiolc224))
                                   .build();
  return m;
}
} // namespace

// Both joins are left joins, so a sale without a till or without an NFC-e row still gives a row.
// Caixaexiste then tells a till that is missing from one that is merely not in contingency, a
// difference the coalesced flag would hide.
TController_Caixa::TSituacaoEmissao TController_Caixa::SituacaoEmissao(int32_t codvenda, db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Caixa.SituacaoEmissao"));
  // The regime as GetCrt reads it (PostgreSQL only: the cloud side keeps none), the folder as
  // CaminhoCopiaXmlNfce, the comanda item as PossuiItemComanda and the benefit as the NFC-e's own check do.
  const bool pg = !c->IsMySQL();
  db::Query q(c);
  q.SetSQL(
      QStringLiteral("select coalesce(v.codcaixa, 0) as codcaixa, cx.codcaixa is not null as caixaexiste, "
                     "coalesce((select c.contingenciaforcada from configuracao c limit 1), false) or "
                     "coalesce(cx.emcontigencia, false) as emcontingencia, coalesce(n.status, '') as "
                     "status, coalesce(n.chnfe, '') as chave, coalesce(n.naoconfirmada, false) as "
                     "naoconfirmada%1 from venda "
                     "v left join caixa cx on cx.codcaixa = v.codcaixa left join nfce n on n.codvenda = "
                     "v.codvenda where "
                     "v.codvenda = :codvenda")
          .arg(pg ? QStringLiteral(
                        ", coalesce((select cr.crt from emitente e inner join cidade ci on ci.codcidade = "
                        "e.codcidade inner join vcrtemitente cr on cr.codemitente = e.codemitente order by "
                        "e.codemitente limit 1), 0) as crt, coalesce((select c2.caminhocopiaxmlnfce from "
                        "configuracao2 c2 limit 1), '') as pastacopiaxml, exists (select 1 from produtovenda "
                        "pv where pv.codvenda = v.codvenda and pv.codpedidocomanda is not null) as "
                        "itemcomanda, exists (select 1 from produtovenda pv join produto p on p.codproduto = "
                        "pv.codproduto where pv.codvenda = v.codvenda and pv.statusatualizado is null and "
                        "p.codbeneficiolc224 is not null) as beneficiolc224")
                  : QString()));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.Open();
  // Kept apart from the row because an empty row looks the same as a sale whose values are all
  // zero or blank.
  const bool achou = !q.IsEmpty();
  const auto l = achou ? LeLinha<TLinhaSituacaoEmissao>(q) : TLinhaSituacaoEmissao();
  q.Close();
  TSituacaoEmissao r{l.Codcaixa, l.Emcontingencia, l.Status, codvenda, {}, {}, {}, {}};
  // A stored key with a blank status gives true; once a status is written, or while there is no
  // key, it is false.
  r.Enviada = l.Status.isEmpty() && !l.Chave.trimmed().isEmpty();
  // An unconfirmed voiding stops counting when the status says the document was transmitted.
  r.InutilizacaoEnviada = l.Naoconfirmada && l.Status != nfcestatus::Transmitida;
  // The optionals are filled only when the values were really read. Left empty, for a sale not
  // found or on MySQL, they let the caller tell "not read" from a regime of 0 or a false.
  if (achou && pg) {
    r.Crt = l.Crt;
    r.PastaCopiaXml = l.Pastacopiaxml;
    r.ItemComanda = l.Itemcomanda;
    r.BeneficioLC224 = l.Beneficiolc224;
  }
  if (l.Caixaexiste) return r;
  // No till row to read: the separate reads give their own answer or failure.
  r.Codcaixa = TController_Venda::GetCodCaixa(codvenda, conn);
  // This raises for a till without a row unless the forced contingency is on, which answers true
  // before the till is read.
  r.EmContingencia = EmContingencia(r.Codcaixa, true, conn);
  return r;
}

// Calling it again during a contingency restarts both measures that DeveSairContingencia uses,
// time and count, so the stay begins anew.
void TController_Caixa::EntrarContingencia(int32_t codcaixa, db::Connection* conn)
{
  Grava(codcaixa,
        {CampoValor(&T::DataHoraEntradaContigencia, Agora()), CampoValor(&T::EmContigencia, true),
         CampoValor(&T::QtdEmContigencia, 0), CampoValor(&T::AtualizarContigencia, false)},
        conn);
}

void TController_Caixa::SairContingencia(int32_t codcaixa, db::Connection* conn)
{
  Grava(codcaixa,
        {NovoCampoValorNull(Membro<T>(&T::DataHoraEntradaContigencia).Nome()), CampoValor(&T::EmContigencia, false),
         CampoValor(&T::QtdEmContigencia, 0), CampoValor(&T::AtualizarContigencia, true)},
        conn);
  // Comes after the till's own update: if that raises, the forced contingency stays on.
  TController_Configuracao::SetContingenciaForcada(false);
}

// The two limits compare differently. With a limit of 30 minutes, minute 30 stays and minute 31
// leaves; with a limit of 10 documents, the tenth already leaves. A count limit of 0 therefore
// leaves at once, and so does a null entry time, which counts as very long ago.
bool TController_Caixa::DeveSairContingencia(int32_t codcaixa, db::Connection* conn)
{
  if (TController_Configuracao::EmContingenciaForcada()) return false;
  auto dao = GetDao(conn);
  dao->Campos({&T::DataHoraEntradaContigencia, &T::QtdEmContigencia}).AddWhere(&T::Codcaixa, codcaixa).Find(1);
  const auto caixa = dao->First();
  auto nfce = TController_ConfiguracaoNfce::GetDao(conn);
  nfce->Campos({&TConfiguracaoNfce::Temposaidacontigencia, &TConfiguracaoNfce::Qtdemcontigencia}).Find(1);
  const auto limites = nfce->First();
  if (MinutosDesde(caixa->DataHoraEntradaContigencia) > limites->Temposaidacontigencia) return true;
  return caixa->QtdEmContigencia >= limites->Qtdemcontigencia;
}

// Handles failure as ProximaSequenciaDiaria does: the till is looked up only to choose between the
// "não cadastrado" message and the original exception.
void TController_Caixa::IncrementaQtdContingencia(int32_t codcaixa, db::Connection* conn)
{
  try {
    GetDao(conn)->Incrementa(Membro<T>(&T::QtdEmContigencia).Nome(), Value(int32_t(1)),
                             {CampoValor(&T::Codcaixa, codcaixa)});
  } catch (const Exception&) {
    if (!Existe(codcaixa, conn)) Inexistente(codcaixa);
    throw;
  }
}

void TController_Caixa::RenovaEntradaContingencia(int32_t codcaixa, db::Connection* conn)
{
  try {
    // Whole hours: 1439 minutes give 23 and change nothing, 1440 give 24 and renew. A null entry
    // time counts as old and is set too. The document count is left as it was, so that limit keeps
    // running across renewals.
    if (MinutosDesde(GetDataHoraEntradaContingencia(codcaixa, conn)) / 60 > 23)
      Grava(codcaixa, {CampoValor(&T::DataHoraEntradaContigencia, Agora())}, conn);
  } catch (...) {
    // the renewal is best effort: issuing goes on without it
  }
}

TDateTime TController_Caixa::GetDataHoraEntradaContingencia(int32_t codcaixa, db::Connection* conn)
{
  return Le(codcaixa, {&T::DataHoraEntradaContigencia}, conn).DataHoraEntradaContigencia;
}
