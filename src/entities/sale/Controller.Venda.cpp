/*
 * Loads, saves and totals sales, and reads or writes single columns of a sale without loading the
 * rest. Whole sales go through GetVenda and SalvaVenda, which completes the object before storing
 * it, while the narrow readers and writers go through LeUm, Grava or their own SQL. Totals are
 * worked out by one database statement, which either runs at once or, inside TotalizaAoFim, waits
 * for the end of the work; a per-thread sale code carries that choice between the methods.
 * RateiaValoresETotaliza joins these parts in one transaction: it reads the sale and its items,
 * spreads values, works out taxes, takes the totals and saves.
 */
#include "entities/sale/Controller.Venda.h"

#include "entities/company/Controller.Cliente.h"
#include "entities/company/Controller.EmitenteDFe.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/sale/bvStatusNFCe.h"
#include "entities/sale/uComandosVenda.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"
#include "platform/xml/KitValidador.h"

#include <QUuid>
#include <array>
#include <cmath>

using namespace bv;
using T = TVenda;

namespace {

// Logs the end of a step, so each mark stands after the work it names.
void Marca(const QString& etapa)
{
  LogEtapa(etapa);
}

// The total group, in the order the totals are read back.
const std::array<double T::*, 39> kTotais = {
    &T::Valortotalproduto,
    &T::DescontoItens,
    &T::AcrescimoItens,
    &T::Basecalculoicms,
    &T::Valoricms,
    &T::ValorPis,
    &T::ValorCofins,
    &T::TotalIbpt,
    &T::Valortotalnf,
    &T::vICMSMono,
    &T::vICMSMonoReten,
    &T::vICMSMonoRet,
    &T::qbcmono,
    &T::qbcmonoret,
    &T::Istot_vis,
    &T::Ibscbstot_vbcibscbs,
    &T::Ibscbstot_gibs_gibsuftot_vdif,
    &T::Ibscbstot_gibs_gibsuftot_vdevtrib,
    &T::Ibscbstot_gibs_gibsuftot_vibsuf,
    &T::Ibscbstot_gibs_gibsmuntot_vdif,
    &T::Ibscbstot_gibs_gibsmuntot_vdevtrib,
    &T::Ibscbstot_gibs_gibsmuntot_vibsmun,
    &T::Ibscbstot_gibs_vibs,
    &T::Ibscbstot_gibs_vcredpres,
    &T::Ibscbstot_gibs_vcredprescondsus,
    &T::Ibscbstot_gcbs_vdif,
    &T::Ibscbstot_gcbs_vdevtrib,
    &T::Ibscbstot_gcbs_vcbs,
    &T::Ibscbstot_gcbs_vcredpres,
    &T::Ibscbstot_gcbs_vcredprescondsus,
    &T::Ibscbstot_gmono_vibsmono,
    &T::Ibscbstot_gmono_vcbsmono,
    &T::Ibscbstot_gmono_vibsmonoreten,
    &T::Ibscbstot_gmono_vcbsmonoreten,
    &T::Ibscbstot_gmono_vibsmonoret,
    &T::Ibscbstot_gmono_vcbsmonoret,
    &T::Ibscbstot_gestornocred_vibsestcred,
    &T::Ibscbstot_gestornocred_vcbsestcred,
    &T::Vnftot,
};

// The first sale the reader found; a sale without a row is an error.
const T& Primeira(TbvDAO<T>& dao, int32_t codvenda)
{
  // Without this test, taking the first element of an empty list would be invalid.
  if (dao.Itens().isEmpty()) TController_Venda::VendaNaoLocalizada(codvenda);
  return dao.Itens()[0];
}

// Asks for a single column and returns it in the member's own type. A missing sale throws, unlike
// GetVenda, so callers never take a default for a stored value.
template <typename M>
auto LeUm(int32_t codvenda, M T::*membro, db::Connection* conn)
{
  auto dao = TController_Venda::GetDao(conn);
  dao->Campos({membro}).AddWhere(&T::Codvenda, codvenda).Find();
  return Primeira(*dao, codvenda).*membro;
}

// Writes only the listed columns of the one sale, so the other columns keep what they hold even if
// another writer has just changed them. Nothing that SalvaVenda completes is touched.
void Grava(int32_t codvenda, const QList<TCampoValor>& campos, db::Connection* conn)
{
  TController_Venda::GetDao(conn)->Update(campos, {CampoValor(&T::Codvenda, codvenda)});
}

// Blanks and control characters off both ends.
QString Apara(const QString& s)
{
  // For two blanks, abc and a tab (size 6), i stops at 2 and f at 5, so mid(2, 3) gives abc. On
  // text of blanks only, the first loop runs i up to f and the result is empty.
  int i = 0, f = int(s.size());
  while (i < f && s.at(i).unicode() <= 32)
    ++i;
  while (f > i && s.at(f - 1).unicode() <= 32)
    --f;
  return s.mid(i, f - i);
}

} // namespace

QString GerarUUID()
{
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

void PreencheDashboardUuid(TVenda* Venda)
{
  // An identifier already present is kept, so a sale has the same one through all its saves. A
  // null pointer is ignored.
  if (Venda && Venda->Dashboard_uuid.trimmed().isEmpty()) Venda->Dashboard_uuid = GerarUUID();
}

// Punctuation is dropped and letters are kept in upper case, so a CNPJ with letters survives. The
// length then decides: 111.222.333-44 leaves 11 characters and is formatted as a CPF, while
// 12.345.678/0001-95 leaves 14 and is formatted as a CNPJ. Anything of 11 or fewer, even empty,
// takes the CPF path.
QString FormataCPFCNPJVenda(const QString& documento)
{
  QString limpo;
  for (QChar c : documento)
    if (IsAsciiDigit(c) || (c.unicode() < 128 && c.isLetter())) limpo += c.toUpper();
  return limpo.size() > 11 ? kit::TKitValidador::FormatarCNPJ(limpo) : kit::TKitValidador::FormatarCPF(limpo);
}

void TController_Venda::VendaNaoLocalizada(int32_t codvenda)
{
  throw Exception(QStringLiteral("Venda %1 não localizada").arg(codvenda));
}

ibvDAO<T> TController_Venda::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

// A sale that does not exist comes back as an object with Codvenda 0, not as null; callers that
// need the sale have to test for it.
std::unique_ptr<T> TController_Venda::GetVenda(int32_t CodVenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, CodVenda).Find();
  return dao->First();
}

namespace {
// What every save of the sale completes first.
void CompletaParaGravar(T& Venda)
{
  Venda.AjustaValorTotal();
  PreencheDashboardUuid(&Venda);
  // Filled only when empty, so a later save by another version does not replace the one recorded
  // first.
  if (Venda.VersaoApp.isEmpty()) Venda.VersaoApp = venda::ganchos::VersaoApp();
}
} // namespace

// The object is changed as well as stored: its total, identifier and version are completed, and a
// new sale's code is read from it by the callers afterwards.
void TController_Venda::SalvaVenda(T& Venda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  CompletaParaGravar(Venda);
  dao->InsertOrUpdate(Venda, 0);
}

namespace {
// Code of the sale whose totals are being held back on this thread, 0 when there is none. Being
// per thread, it does not hold back totals that other threads work out.
thread_local int32_t tTotalAdiado = 0;
}

void TController_Venda::RecalculaTotais(int32_t CodVenda, db::Connection* conn)
{
  // Only the sale named in TotalizaAoFim is skipped; another sale touched during the same work is
  // still totalled at once.
  if (tTotalAdiado != 0 && tTotalAdiado == CodVenda) return;
  venda::ExecutaComVenda(venda::QAtualizaTotalVenda, CodVenda,
                         ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.RecalculaTotais")));
}

// Runs fn with the totals of one sale held back and works them out once at the end: ten calls to
// RecalculaTotais for that sale inside fn cost nothing, and one statement runs after it. Outside
// fn, totals are worked out on each call.
void TController_Venda::TotalizaAoFim(int32_t CodVenda, const std::function<void()>& fn, db::Connection* conn)
{
  // A nested call just runs its work; the outermost one owns the marker and does the totalling.
  // Clearing the marker here would end the delay too early.
  if (tTotalAdiado != 0) {
    fn();
    return;
  }
  tTotalAdiado = CodVenda;
  try {
    fn();
  } catch (const db::EDatabaseError& e) {
    // The marker is cleared before totalling on every way out: RecalculaTotais would otherwise
    // return without doing anything, and the sale would stay skipped on this thread.
    tTotalAdiado = 0;
    // After a lost link the totals would only wait for a new connection and hide the loss: the sale is
    // re-totalled when it is next worked on.
    if (!e.IsConnectionLost() && e.ErrorKind() != db::EDatabaseError::Kind::ConnectFailed)
      RecalculaTotais(CodVenda, conn);
    throw;
  } catch (...) {
    tTotalAdiado = 0;
    // Work done before the failure may remain stored, so the totals are brought in line with it
    // before the error goes on to the caller.
    RecalculaTotais(CodVenda, conn);
    throw;
  }
  tTotalAdiado = 0;
  RecalculaTotais(CodVenda, conn);
}

namespace {
// The statement that works the sale's totals out and reads them back; null while the totals wait for the
// end of the caller's work (they are read as stored then).
std::unique_ptr<db::Query> TotaisCalculados(int32_t codvenda, db::Connection* conn)
{
  // The same test as in RecalculaTotais, so the two agree on when totals wait.
  if (tTotalAdiado != 0 && tTotalAdiado == codvenda) return nullptr;
  QStringList colunas;
  // The column list comes from kTotais, the same array TomaTotais copies from. A total added there
  // is read and copied without further change here, but the array's size has to grow with it.
  for (auto m : kTotais)
    colunas << T::Meta().GetPropriedadePorCampo(Membro<T>(m).Nome())->GetCampoSelect(true);
  auto q = std::make_unique<db::Query>(ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.AtualizaValoresProdutos")));
  q->SetSQL(QString::fromUtf8(venda::QAtualizaTotalVenda).trimmed() + QStringLiteral(" returning ") +
            colunas.join(QStringLiteral(", ")));
  q->ParamByName(u"codvenda").SetAsInteger(codvenda);
  // The query is only prepared: AtualizaValoresProdutos opens it directly, while
  // RateiaValoresETotaliza puts it in a pipeline.
  return q;
}

// The totals that statement read, into the sale.
void TomaTotais(T& Venda, db::Query& q, db::Connection* conn)
{
  // Rows are read into a separate object and only the total group is copied over, so changes made
  // to the sale in memory but not yet saved survive. If the statement returned no row, the totals
  // become those of a new, empty sale.
  T lido;
  if (!q.IsEmpty()) TController_Venda::GetDao(conn)->Rtti().DataSetToEntity(q, lido);
  for (auto m : kTotais)
    Venda.*m = lido.*m;
}
} // namespace

// Brings the totals of the sale in memory up to date, without saving it. Normally the database
// works them out and returns them in one statement; while they are held back by TotalizaAoFim, the
// stored values are read as they stand.
void TController_Venda::AtualizaValoresProdutos(T& Venda, db::Connection* conn)
{
  if (auto q = TotaisCalculados(Venda.Codvenda, conn)) {
    q->Open();
    TomaTotais(Venda, *q, conn);
    return;
  }
  QStringList campos;
  for (auto m : kTotais)
    campos << Membro<T>(m).Nome();
  auto dao = GetDao(conn);
  dao->Campos(campos).AddWhere(&T::Codvenda, Venda.Codvenda).Find(1);
  T lido;
  CopyObject(*dao->First(), lido);
  for (auto m : kTotais)
    Venda.*m = lido.*m;
}

// Prepara may change the sale before anything is worked out from it, Crt spares the lookup of the
// tax regime when the caller knows it, Itens receives the items, and Leituras adds the caller's
// own reads to the first round trip. The returned sale is the one saved, totals included.
std::unique_ptr<T> TController_Venda::RateiaValoresETotaliza(int32_t CodVenda, bool FreteComoAcrescimo,
                                                             int32_t Modelo, db::Connection* conn,
                                                             const std::function<void(T&)>& Prepara,
                                                             std::optional<int32_t> Crt,
                                                             std::unique_ptr<TListaProdutoVenda>* Itens,
                                                             const std::function<void(db::Pipeline&)>& Leituras)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.RateiaValoresETotaliza"));
  // The level tells whether this call opened the transaction (0) or joined one already open. It
  // decides further down who commits, and is handed back to Conclui or Desfaz.
  const int nivel = transacao::Abre(c);
  const auto trabalho = [&] {
    // The sale and its items read in one round trip.
    db::Pipeline leitura;
    auto daoVenda = GetDao(c);
    daoVenda->AddWhere(&T::Codvenda, CodVenda);
    TFindJunto<T> vendaLida(daoVenda, leitura);
    TFindJunto<TProdutoVenda> itensLidos(TController_ProdutoVenda::DaoProdutos(CodVenda, false, c), leitura);
    if (Leituras) Leituras(leitura);
    // Results exist only from here on; both readers have to be set up before the run and taken
    // from after it.
    leitura.Run();
    auto venda = vendaLida.First();
    Marca(QStringLiteral("  GetVenda (207 colunas + 3 joins)"));
    if (venda->Codvenda == 0) VendaNaoLocalizada(CodVenda);
    if (Prepara) Prepara(*venda);
    // A customer who cannot be a freight recipient pays the freight as surcharge: surcharge 2 and
    // freight 10 become 12 and 0. The second run finds freight 0 and adds nothing.
    if (FreteComoAcrescimo && venda->Valorfrete > 0 &&
        !TController_Cliente::ValidaDestinatario(venda->Codcliente, true, c)) {
      venda->DescontoAcrescimoProduto = venda->DescontoAcrescimoProduto + venda->Valorfrete;
      venda->Valorfrete = 0;
      // Stored at once because later steps work on the database row as well as on this object.
      SalvaVenda(*venda, c);
    }
    auto itens = itensLidos.Itens();
    Marca(QStringLiteral("  GetProdutos (%1 itens x 188 colunas + 3 joins)").arg(itens->Count()));
    // With no items there is nothing to spread or tax. The sale is saved only if Prepara could
    // have changed it, and the caller still receives the empty list.
    if (itens->isEmpty()) {
      if (Prepara) SalvaVenda(*venda, c);
      if (Itens) *Itens = std::move(itens);
      return venda;
    }
    // Shares of 0 go with the tax steps.
    QStringList antes;
    TController_ProdutoVenda::RatearValores(*itens, *venda, c, &antes);
    Marca(QStringLiteral("  RatearValores (%1 itens)").arg(itens->Count()));
    const int32_t crt = Crt ? *Crt : TController_EmitenteDFe::GetCrt(0, c);
    // The ICMS, PIS and COFINS of the items go in the round trip of the reform's reset (their line is
    // written once that trip is back); the sale's totals are worked out in the round trip of the items'
    // IBS/CBS.
    std::unique_ptr<db::Query> totais;
    // The steps RatearValores left in antes go ahead of the tax steps, since the taxes depend on
    // the values it spread.
    TController_ProdutoVenda::AtualizaTributacaoRT(
        venda->Codvenda, true, Modelo, TDateTime(venda->Dataemisao.Val), crt, c,
        antes << TController_ProdutoVenda::PassosTributacao(crt, true), Itens,
        [&](db::Pipeline& p) {
          // The query is owned outside the callback because the pipeline fills it after the
          // callback has returned; a local one would be gone by then. It stays null when the
          // totals are held back, and the stored ones are then read below.
          totais = TotaisCalculados(venda->Codvenda, c);
          if (totais) p.Open(*totais);
        },
        [] { Marca(QStringLiteral("  AtualizaTributacao (ICMS/PIS/COFINS)")); });
    if (totais)
      TomaTotais(*venda, *totais, c);
    else
      AtualizaValoresProdutos(*venda, c);
    Marca(QStringLiteral("  AtualizaValoresProdutos (totaliza a venda)"));
    // A transaction of its own is committed in the round trip of the save.
    auto dao = GetDao(c);
    db::Pipeline grava;
    // The pipeline save does not go through SalvaVenda, so the object has to be completed here for
    // both branches.
    CompletaParaGravar(*venda);
    // Only a transaction opened by this call may be committed here; in a joined one the commit
    // belongs to the outer caller. If the sale cannot be saved through the pipeline, the ordinary
    // save is used and Conclui ends the transaction.
    if (nivel == 0 && dao->GravaJuntoBase(grava, *venda)) {
      grava.Commit().Run();
      dao->ConcluiGravaBase(*venda);
    } else {
      dao->InsertOrUpdate(*venda, 0);
    }
    Marca(QStringLiteral("  SalvaVenda"));
    return venda;
  };
  try {
    auto venda = trabalho();
    transacao::Conclui(c, nivel);
    return venda;
  } catch (...) {
    // An error in any step, Prepara included, undoes the work at this level and is passed on
    // unchanged.
    transacao::Desfaz(c, nivel);
    throw;
  }
}

void TController_Venda::RateiaETotaliza(int32_t CodVenda, bool FreteComoAcrescimo, int32_t Modelo,
                                        db::Connection* conn)
{
  RateiaValoresETotaliza(CodVenda, FreteComoAcrescimo, Modelo, conn);
}

// ---- Readers

int32_t TController_Venda::GetCnfe(int32_t codvenda, db::Connection* conn)
{
  return LeUm(codvenda, &T::Cnfe, conn);
}

bool TController_Venda::TransmissaoTentada(int32_t codvenda, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.TransmissaoTentada")));
  // True needs both a code number above 0 and a row in nfce: a sale with cnfe 12345 and no such
  // row gives false. A null cnfe counts as 0.
  q.SetSQL(QStringLiteral("select coalesce(v.cnfe, 0) > 0 and exists (select 1 from nfce n where n.codvenda = "
                          "v.codvenda) as tentada from venda v where v.codvenda = :codvenda"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.Open();
  if (q.IsEmpty()) throw bv::Exception(QStringLiteral("Venda %1 não localizada").arg(codvenda));
  return q.Fields(0).AsBoolean();
}

int32_t TController_Venda::GetCodCaixa(int32_t codvenda, db::Connection* conn)
{
  return LeUm(codvenda, &T::CodCaixa, conn);
}

int32_t TController_Venda::GetCodCliente(int32_t codvenda, db::Connection* conn)
{
  return LeUm(codvenda, &T::Codcliente, conn);
}

int32_t TController_Venda::GetNumeroNF(int32_t codvenda, db::Connection* conn)
{
  return LeUm(codvenda, &T::Numeronf, conn);
}

double TController_Venda::GetValorTotalNF(int32_t codvenda, db::Connection* conn)
{
  return LeUm(codvenda, &T::Valortotalnf, conn);
}

QString TController_Venda::GetInformacaoComplementar(int32_t codvenda, db::Connection* conn)
{
  return LeUm(codvenda, &T::Informacaocomplementaradicional, conn);
}

// Latest means the highest sale code for that register and model, not the latest date. When there
// is none, the result is the 0 of an empty sale.
int32_t TController_Venda::GetUltimaVenda(int32_t codcaixa, const QString& modelo, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codvenda})
      .AddWhere(&T::CodCaixa, codcaixa)
      .AddWhere(&T::Modelo, modelo)
      .Order(&T::Codvenda, tcoDecrescente)
      .Find(1);
  return dao->First()->Codvenda;
}

// Only the register data is asked for and a missing sale raises no error, so the result serves for
// reading those fields, not for saving.
std::unique_ptr<T> TController_Venda::GetDadosMovimento(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::CodMovimentoAcumulado, &T::CodCaixa, &T::Ecf}).AddWhere(&T::Codvenda, codvenda).Find();
  return dao->First();
}

// Unlike GetDadosMovimento, this one loads Codvenda too, so a caller can tell a missing sale by
// its 0.
std::unique_ptr<T> TController_Venda::GetIdentificacaoVenda(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codvenda, &T::Dataemisao, &T::serie, &T::Modelo, &T::Numeronf, &T::Cnfe})
      .AddWhere(&T::Codvenda, codvenda)
      .Find();
  return dao->First();
}

// Looks at model 65 sales only. A register code of 0 or less means all registers.
std::unique_ptr<TListaVenda> TController_Venda::GetVendasPorStatus(int32_t codcaixa, const QString& status,
                                                                   db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&T::Codvenda, &T::Numeronf}).AddWhere(&T::Dfe_Status, status).AddWhere(&T::Modelo, "65");
  if (codcaixa > 0) dao->AddWhere(&T::CodCaixa, codcaixa);
  // In the order they were issued: their numbers, drawn as they were issued, then their sales.
  dao->Order({NovoCampoOrder(Membro<T>(&T::Numeronf).Nome(), tcoCrescente, true),
              NovoCampoOrder(Membro<T>(&T::Codvenda).Nome(), tcoCrescente, true)});
  dao->Find();
  return dao->ItensCopia();
}

// A sale qualifies in three ways: it has a contingency copy and its status is empty or
// Transmitida; its status is Contingência Inut.; or it is Transmitida with a cancellation reason.
// In the result, CodVendaOrigemContigencia holds the reverse of its stored meaning: the newest
// copy made from the sale. If 120 and 131 are copies of 100, the row of 100 carries 131; without
// copies it carries 0. Register 0 means all.
std::vector<TVenda> TController_Venda::GetNumerosAInutilizar(int32_t codcaixa, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.GetNumerosAInutilizar")));
  q.SetSQL(QStringLiteral(
      "select v.codvenda, v.numeronf, coalesce(v.dfe_status, '') as dfe_status, "
      "coalesce(v.justificativacancelamento, '') as justificativacancelamento, coalesce((select max(s.codvenda) "
      "from venda s where s.codvendaorigemcontigencia = v.codvenda), 0) as codvendaorigemcontigencia "
      "from venda v join modeloserie ms on ms.codmodeloserie = v.codmodeloserie "
      "where (:codcaixa = 0 or v.codcaixa = :codcaixa) and ms.modelo = '65' and ("
      "(coalesce(v.dfe_status, '') in ('', 'Transmitida') and exists (select 1 from venda s where "
      "s.codvendaorigemcontigencia = v.codvenda)) or v.dfe_status = 'Contingência Inut.' or "
      "(v.dfe_status = 'Transmitida' and coalesce(v.justificativacancelamento, '') <> '')) order by v.numeronf"));
  q.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
  q.Open();
  return bv::LeLinhas<TVenda>(q, {&TVenda::Codvenda, &TVenda::Numeronf, &TVenda::Dfe_Status,
                                  &TVenda::JustificativaCancelamento, &TVenda::CodVendaOrigemContigencia});
}

int32_t TController_Venda::GetCopiaContingencia(int32_t codvenda, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.GetCopiaContingencia")));
  // The copy that carries the sale: the one whose document was issued, else the first made (a copy made
  // again by an earlier version holds nothing of the sale).
  q.SetSQL(QStringLiteral(
      "select v.codvenda from venda v where v.codvendaorigemcontigencia = :codvenda order by exists (select 1 "
      "from nfce n where n.codvenda = v.codvenda and n.status in (:transmitida, :contingencia)) desc, v.codvenda "
      "limit 1"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.ParamByName(QStringLiteral("transmitida")).SetAsString(nfcestatus::Transmitida);
  q.ParamByName(QStringLiteral("contingencia")).SetAsString(nfcestatus::Contingencia);
  q.Open();
  // 0 means the sale has no copy.
  return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

// The opposite direction of GetCopiaContingencia: from the copy to the sale it was made from. A
// copy code without a row throws.
int32_t TController_Venda::GetOrigemContingencia(int32_t codvenda, db::Connection* conn)
{
  return LeUm(codvenda, &T::CodVendaOrigemContigencia, conn);
}

// ---- Writers

void TController_Venda::SetCnfe(int32_t codvenda, int32_t cnfe, db::Connection* conn)
{
  Grava(codvenda, {CampoValor(&T::Cnfe, cnfe)}, conn);
}

// Changes only the object, which the caller then saves; AtualizaDataEmissao writes to the stored
// sale instead. The clock is read once, so date and time agree even at midnight.
void TController_Venda::DataEmissaoAgora(T& Venda)
{
  const TDateTime agora = Now();
  Venda.Dataemisao = TDate(std::floor(agora.Val));
  Venda.Datasaida = TDate(std::floor(agora.Val));
  Venda.Horasaida = ToQDateTime(agora.Val).toString(QStringLiteral("hh:mm:ss"));
}

void TController_Venda::AtualizaDataEmissao(int32_t codvenda, db::Connection* conn)
{
  const TDateTime agora = Now();
  Grava(codvenda,
        {CampoValor(&T::Dataemisao, agora), CampoValor(&T::Datasaida, agora),
         CampoValor(&T::Horasaida, ToQDateTime(agora.Val).toString(QStringLiteral("hh:mm:ss")))},
        conn);
}

void TController_Venda::SetResponsavel(int32_t codvenda, int32_t codfuncionario, db::Connection* conn)
{
  // Refused before any statement runs; an employee code of 0 or less, by contrast, is valid and
  // clears the field.
  if (codvenda <= 0) throw Exception(QStringLiteral("Venda invalida."));
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.SetResponsavel")));
  if (codfuncionario > 0) {
    q.SetSQL(QStringLiteral(
        "UPDATE venda SET codfuncionarioresponsavel = :codfuncionario\nWHERE codvenda = :codvenda"));
    q.ParamByName(u"codfuncionario").SetAsInteger(codfuncionario);
  } else {
    // No employee is stored as null rather than 0. This statement has no employee parameter, so
    // only the sale's code is bound after it.
    q.SetSQL(QStringLiteral("UPDATE venda SET codfuncionarioresponsavel = NULL\nWHERE codvenda = :codvenda"));
  }
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.ExecSQL();
}

void TController_Venda::DesmarcaSincronizado(int32_t codvenda, db::Connection* conn)
{
  Grava(codvenda, {CampoValor(&T::Sincronizado, false)}, conn);
}

// The customer code becomes null, while the typed document and name become empty text.
void TController_Venda::LimpaCliente(int32_t codvenda, db::Connection* conn)
{
  Grava(codvenda,
        {NovoCampoValorNull(Membro<T>(&T::Codcliente).Nome()), CampoValor(&T::CnpjCpf, QString()),
         CampoValor(&T::Nome, QString())},
        conn);
}

// Choosing a registered customer clears the typed name and document, so the sale does not identify
// two buyers.
void TController_Venda::SetCliente(int32_t codvenda, int32_t codcliente, db::Connection* conn)
{
  Grava(codvenda,
        {CampoValor(&T::Codcliente, codcliente), CampoValor(&T::Nome, QString()),
         CampoValor(&T::CnpjCpf, QString())},
        conn);
}

// Writes the document, formatted as a CPF or CNPJ, and the name as given. The customer code is not
// among the columns written.
void TController_Venda::SetConsumidor(int32_t codvenda, const QString& nome, const QString& documento,
                                      db::Connection* conn)
{
  Grava(codvenda, {CampoValor(&T::CnpjCpf, FormataCPFCNPJVenda(documento)), CampoValor(&T::Nome, nome)},
        conn);
}

void TController_Venda::SetInformacaoComplementar(int32_t codvenda, const QString& texto,
                                                  db::Connection* conn)
{
  Grava(codvenda, {CampoValor(&T::Informacaocomplementaradicional, texto)}, conn);
}

void TController_Venda::SetJustificativaCancelamento(int32_t codvenda, const QString& texto,
                                                     db::Connection* conn)
{
  Grava(codvenda, {CampoValor(&T::JustificativaCancelamento, texto)}, conn);
}

void TController_Venda::SetArquivoCapturaVideo(int32_t codvenda, const QString& caminho, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_Venda.SetArquivoCapturaVideo")));
  q.SetSQL(QStringLiteral("UPDATE venda SET capturavideo_arquivo = :arquivo WHERE codvenda = :codvenda"));
  // A path of blanks only clears the column, so the same call both sets and removes the video
  // file.
  if (!Apara(caminho).isEmpty()) {
    q.ParamByName(u"arquivo").SetAsString(NormalizaCaminho(caminho));
  } else {
    auto& p = q.ParamByName(u"arquivo");
    // The type is set explicitly because a null has no value from which it could be taken.
    p.SetDataType(db::ftString);
    p.Clear();
  }
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.ExecSQL();
}

// The object's counterpart of SetConsumidor: it also drops the registered customer, trims the name
// and cuts it to 45 characters. The caller has to save the sale.
void TController_Venda::PreencheConsumidor(T& Venda, const QString& documento, const QString& nome)
{
  Venda.Codcliente = 0;
  Venda.CnpjCpf = FormataCPFCNPJVenda(documento);
  Venda.Nome = Apara(nome).left(45);
}

// Gives every path one form, with single backslashes and a double one only at the start of a
// network path: //srv//videos/a.mp4 becomes \\srv\videos\a.mp4.
QString TController_Venda::NormalizaCaminho(const QString& caminho)
{
  QString s = Apara(caminho);
  if (s.isEmpty()) return s;
  s.replace(u'/', u'\\');
  // Noted before the leading backslashes are removed, since afterwards a network path could no
  // longer be told from a local one.
  const bool rede = s.startsWith(QStringLiteral("\\\\"));
  while (s.startsWith(u'\\'))
    s.remove(0, 1);
  // One pass is not enough for longer runs: four backslashes become two, and only the next pass
  // makes them one.
  while (s.contains(QStringLiteral("\\\\")))
    s.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  if (rede) s.prepend(QStringLiteral("\\\\"));
  return s;
}
