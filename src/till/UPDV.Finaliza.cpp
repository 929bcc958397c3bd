#include "entities/sale/Controller.Venda.h"
#include "entities/sale/bvStatusNFCe.h"
#include "entities/till/Controller.Caixa.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/BrFormat.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/uNFCe.h"
#include "till/uOperador.h"
#include "till/uPDVInterno.h"

#include <cmath>
#include <optional>
#include <vector>

using K = bv::dm1sql::TComando;
using bv::pdv::Configuracao;
namespace G = bv::pdv::ganchos;

namespace {

// What SEFAZ last answered for a sale's NFC-e.
struct TLinhaRespostaNFCe final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Cstat, Xmotivo;
};
const bv::EntityMeta& TLinhaRespostaNFCe::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaRespostaNFCe>("UPDV.Finaliza.TLinhaRespostaNFCe")
                                       .prop(BV_MEMBRO(Cstat))
                                       .prop(BV_MEMBRO(Xmotivo))
                                       .build();
  return m;
}

// The active receipt promotion (TComando::PromoRecibo).
struct TLinhaPromoRecibo final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codpromocao = 0;
  bool Utilizavalorminimocupom = false, Utilizaqtdminimaitem = false,
       Promoreciboumcupomparacadavalorminimo = false, Imprimircupomacadaitem = false;
  double Valorminimocupom = 0, Qtdminimaitem = 0;
};
const bv::EntityMeta& TLinhaPromoRecibo::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaPromoRecibo>("UPDV.Finaliza.TLinhaPromoRecibo")
                                       .prop(BV_MEMBRO(Codpromocao))
                                       .prop(BV_MEMBRO(Utilizavalorminimocupom))
                                       .prop(BV_MEMBRO(Utilizaqtdminimaitem))
                                       .prop(BV_MEMBRO(Promoreciboumcupomparacadavalorminimo))
                                       .prop(BV_MEMBRO(Imprimircupomacadaitem))
                                       .prop(BV_MEMBRO(Valorminimocupom))
                                       .prop(BV_MEMBRO(Qtdminimaitem))
                                       .build();
  return m;
}

void Marca(const char* etapa)
{
  FuncoesUteis::MarcaDesempenho(QString::fromUtf8(etapa));
}

// The status of the sale's NFC-e row; empty without one.
QString StatusNFCe(int codvenda)
{
  bv::db::Query& q = bv::pdv::Estacao().Comando(K::VerificaVendaAberta);
  q.Close();
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.Open();
  const QString status = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("status")).AsString();
  q.Close();
  return status;
}

// The sale's NFC-e row's last answer; empty without a row.
TLinhaRespostaNFCe LeRespostaNFCe(int codvenda)
{
  bv::db::Query q(&bv::pdv::Estacao().Conexao());
  q.SetSQL(QStringLiteral("select cstat, xmotivo from nfce where codvenda = :codvenda"));
  q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codvenda);
  q.Open();
  return q.IsEmpty() ? TLinhaRespostaNFCe() : bv::LeLinha<TLinhaRespostaNFCe>(q);
}

// What SEFAZ last answered for the sale's NFC-e ("cStat - reason"); empty without an answer.
QString RespostaNFCe(int codvenda)
{
  const auto r = LeRespostaNFCe(codvenda);
  if (r.Cstat.trimmed().isEmpty()) return QString();
  return r.Cstat.trimmed() + QStringLiteral(" - ") + r.Xmotivo;
}

// What issuing the document did to the till's contingency, said: its entry (why, and the number given up
// to the copy) logged and shown to the operator (the kiosk's customer is not told); its end shows the
// numbers still to be voided. The main window's label follows either.
void AvisaContingencia(const TbvNFe& nfe, int origem, int emitida)
{
  if (!nfe.EntrouContingencia && !nfe.SaiuContingencia) return;
  const bool exibe = !TFuncoesUteis::ModoAutoAtendimento();
  bv::pdv::Estacao().Caixa(true);
  TPDV::CarregaConfiguracaoCores();
  if (nfe.EntrouContingencia) {
    const int numero = TController_Venda::GetNumeroNF(origem);
    const QString texto = TNFCe::TextoEntradaContingencia(
        LeRespostaNFCe(origem).Xmotivo, numero, emitida == origem ? numero : TController_Venda::GetNumeroNF(emitida));
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("PDV.Finalizavenda"),
                                       QStringLiteral("Venda %1: %2").arg(origem).arg(texto));
    if (exibe) TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  }
  if (nfe.SaiuContingencia) {
    TNFCe::AvisaAcertos(nfe);
    TNFCe::AvisaNumerosAInutilizar(exibe);
  }
}

// A step after the sale got its NFC-e or was posted whose failure must not keep the till on a sale
// already issued: logged under the routine's name (none: the step logs its own), shown, and the finishing
// goes on.
template <class F>
void PassoPosEmissao(const QString& rotina, F&& passo)
{
  try {
    passo();
  } catch (const std::exception& e) {
    const QString m = bv::ExceptionMessage(e);
    if (!rotina.isEmpty()) TFuncoesUteis::RegistraLogSemFalha(QString(), rotina, m);
    TFuncoesUteis::ExibeMensagem(m, TAPressioneESC);
  }
}

const QString kSemReceita = QStringLiteral(
    "Venda Não Finalizada: Informe a Receita e os Lotes de Todos os Medicamentos Controlados!");

} // namespace

bool TPDV::FechaVenda(int codvenda, bool NaoImprimir, int* Emitida)
{
  if (Emitida) *Emitida = codvenda;
  if (codvenda <= 0) return false;
  if (!ConfereCaixaRetido()) return false;
  try {
    // With neither setting on and no pharmacy, the change is the only row written before the document: one
    // statement, whole by itself, sent in the hold's round trip.
    const bool farmacia = bv::pdv::Estacao().Farmacia();
    const bool soTroco = !farmacia && !Configuracao("pdvexibirclienteobservacaocupom") &&
                         !Configuracao("pdvimprimirsaldodisponivelcliente");
    bv::db::Query* troco = nullptr;
    if (soTroco) {
      troco = &bv::pdv::Estacao().Comando(K::AtualizaTrocoVenda);
      troco->ParamByName("CODVENDA").SetAsInteger(codvenda);
    }
    // Held until the sale is in the cash book, its document final: the till's shift does not end meanwhile.
    // A shift another station ended under this sale leaves it open for the next shift, nothing of it stored.
    // Whether its payments open the drawer is read in the same round trip.
    bv::db::Query* gaveta = ConsultaGaveta(codvenda);
    std::optional<bv::pdv::TFinalizacaoNoTurno> turno;
    turno.emplace(&bv::pdv::Estacao().Conexao(), codvenda, troco, gaveta);
    if (!turno->Permitida()) {
      const QString& texto = bv::pdv::TFinalizacaoNoTurno::kTurnoEncerrado;
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("PDV.FechaVenda"),
                                         QStringLiteral("Venda %1: %2").arg(codvenda).arg(texto));
      TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
      return false;
    }
    // A pharmacy's controlled medicines: their prescriptions and batches are collected first, with no
    // transaction open, so no row stays locked while the list is on screen.
    G::TReceituarioColetado receitas;
    if (farmacia && G::SolicitaReceituario) receitas = G::SolicitaReceituario(codvenda);
    // The rows written before the document, those prescriptions and batches among them, are stored
    // together or not at all: a sale left without them is never issued.
    bool completo = receitas.Completo;
    const auto grava = [codvenda] {
      AdicionaClienteObservacao(codvenda);
      Marca("FechaVenda: AdicionaClienteObservacao");
      GravaSaldoClienteOBSVenda(codvenda);
      Marca("FechaVenda: GravaSaldoClienteOBSVenda");
      AtualizaTotalTrocoVenda(codvenda);
      Marca("FechaVenda: AtualizaTotalTrocoVenda");
    };
    if (soTroco) {
      Marca("FechaVenda: AdicionaClienteObservacao");
      Marca("FechaVenda: GravaSaldoClienteOBSVenda");
      Marca("FechaVenda: AtualizaTotalTrocoVenda");
    } else if (completo) {
      bv::db::Connection* conn = &bv::pdv::Estacao().Conexao();
      const int nivel = bv::transacao::Abre(conn);
      try {
        grava();
        if (farmacia) {
          if (receitas.Grava) receitas.Grava(conn);
          // What is stored now, whatever the list held (an item changed meanwhile).
          completo = !G::ReceituarioCompleto || G::ReceituarioCompleto(codvenda);
          if (completo) Marca("FechaVenda: SolicitaReceituario");
        }
        if (completo) bv::transacao::Conclui(conn, nivel);
        else bv::transacao::Desfaz(conn, nivel);
      } catch (...) {
        bv::transacao::Desfaz(conn, nivel);
        throw;
      }
    }
    if (!completo) {
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("PDV.FechaVenda"),
                                         QStringLiteral("Venda %1: %2").arg(codvenda).arg(kSemReceita));
      TFuncoesUteis::ExibeMensagem(kSemReceita, TAPressioneESC);
      return false;
    }
    // A Farmácia Popular authorisation is confirmed only now; refused, the sale stays open.
    if (G::ConfirmaFarmaciaPopular && !G::ConfirmaFarmaciaPopular(codvenda)) return false;
    try {
      AbreGaveta(codvenda, gaveta, true);
    } catch (const std::exception& e) {
      TFuncoesUteis::ExibeFalha(QStringLiteral("PDV.FechaVenda.AbreGaveta"), e,
                                QStringLiteral("Erro ao abrir a gaveta"));
    }
    Marca("FechaVenda: AbreGaveta");

    // A sale without its document is neither posted nor released.
    const bool emitida = Finalizavenda(codvenda, NaoImprimir);
    if (Emitida) *Emitida = codvenda;
    if (!emitida) return false;

    // The receipt promotion is read, and the hold on the shift released, in the round trip of the cash
    // book's entries.
    bv::db::Query& promo = bv::pdv::Estacao().Comando(K::PromoRecibo);
    promo.Close();
    std::vector<bv::db::Query*> depois{&promo};
    if (bv::db::Query* soltura = turno->Soltura()) depois.push_back(soltura);
    TController_LivroCaixa::GravaVendaPDV(codvenda, nullptr, depois);
    turno.reset();
    Marca("FechaVenda: GravaVendaPDV (livro caixa)");
    bool comprovanteTef = bv::pdv::Estacao().Caixa().ImprimirComprovanteTef;
    PassoPosEmissao(QStringLiteral("PDV.FinalizaTEFVenda"), [&] {
      if (G::FinalizaTEFVenda && G::FinalizaTEFVenda(codvenda, comprovanteTef)) comprovanteTef = false;
    });
    PassoPosEmissao(QStringLiteral("PDV.ImprimeRelatoriosVenda"), [&] {
      if (G::ImprimeRelatoriosVenda) G::ImprimeRelatoriosVenda(codvenda, comprovanteTef);
    });
    Marca("FechaVenda: ImprimeRelatoriosVenda");
    PassoPosEmissao(QString(), [&] { AplicarPromoRecibo(codvenda); });
    Marca("FechaVenda: AplicarPromoRecibo");
    LiberaCaixa();
    Marca("FechaVenda: LiberaCaixa");
    if (Configuracao("perguntarcupomdetroca") &&
        TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Imprimir Cupom de Troca?"), TASimNao)) {
      AbreCupomDeTroca(codvenda);
      Marca("FechaVenda: CupomDeTroca (impressao)");
    }
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("PDV.FechaVenda"), e, QStringLiteral("Impossível Finalizar a Venda!"));
    return false;
  }
  return true;
}

void TPDV::AvisaNFCeNaoTransmitida(const QString& rotina, int codvenda)
{
  const QString resposta = RespostaNFCe(codvenda);
  const QString texto =
      StatusNFCe(codvenda) == nfcestatus::Denegada
          ? TbvNFe::TextoDenegada(codvenda)
          : QStringLiteral("NFC-e não Transmitida!") + (resposta.isEmpty() ? QString() : QStringLiteral("\n") + resposta);
  TFuncoesUteis::RegistraLogSemFalha(QString(), rotina, QStringLiteral("Venda %1: %2").arg(codvenda).arg(texto));
  TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
}

bool TPDV::Finalizavenda(int& codvenda, bool NaoImprimir)
{
  if (Configuracao("conferenciapdv") && G::FinalizarComoPedido && G::FinalizarComoPedido(codvenda)) return true;
  const QString rotina = QStringLiteral("PDV.Finalizavenda");
  struct Fim {
    ~Fim()
    {
      try {
        Marca("Finalizavenda: fim (instancia NFe mantida para a proxima venda)");
      } catch (...) {
      }
    }
  } fim;
  bool jaEmitida = false;
  std::optional<bool> itemComanda; // read with the situation, for the sale it was read for
  try {
    TbvNFe& nfe = NFeSessao();
    Marca("Finalizavenda: NFeSessao (configura Kit/certificado na 1a venda)");
    // A sale taken up again after its NFC-e was issued keeps that document: issuing it again would
    // use its number twice.
    int32_t cod = codvenda;
    const auto situacao = TController_Caixa::SituacaoEmissao(codvenda, nfe.Conexao());
    jaEmitida = NFCeEmitida(situacao.StatusNFCe);
    TNFCe::AvisaAcertosAoFazer(nfe);
    const bool transmitida = jaEmitida || nfe.Transmitir(cod, true, situacao);
    const int origem = codvenda;
    codvenda = cod;
    if (codvenda == situacao.Codvenda) itemComanda = situacao.ItemComanda;
    if (!jaEmitida) AvisaContingencia(nfe, origem, codvenda);
    if (!transmitida && !NFCeEmitida(StatusNFCe(codvenda))) {
      // Not authorised (denied, or SEFAZ's answer still unknown): the operator is told, the sale stays open.
      AvisaNFCeNaoTransmitida(rotina, codvenda);
      return false;
    }
    Marca("Finalizavenda: Transmitir (total)");
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), rotina, bv::ExceptionMessage(e));
    throw;
  }
  // The sale has its NFC-e from here on: a failure of what follows is logged and shown, and the sale
  // is still posted and the till released.
  PassoPosEmissao(rotina, [&] {
    if (NaoImprimir) return;
    bool imprime = true;
    if (Configuracao("pdvperguntaimprimircupom"))
      imprime = TFuncoesUteis::ExibeMensagem(QStringLiteral("Imprimir NFC-e?"),
                                             Configuracao("pdvperguntaimprimirdiretononao") ? TANaoSim : TASimNao);
    // The document just issued prints from what was stored, without reading it back.
    if (imprime) jaEmitida ? NFeSessao().Imprimir80C(codvenda) : NFeSessao().Imprimir80CEmitida(codvenda);
  });
  Marca("Finalizavenda: Imprimir80C (cupom na impressora)");
  if (Configuracao("pdvenviaremailfechamentovenda")) {
    PassoPosEmissao(rotina, [&] {
      NFeSessao().EnviarEmail(codvenda, QString());
    });
    Marca("Finalizavenda: Enviaremail");
  }
  PassoPosEmissao(rotina, [&] { ConsolidarComandasDaVenda(codvenda, itemComanda); });
  Marca("Finalizavenda: ConsolidarComandasDaVenda");
  EnviarCupomFinalizacaoEmail(codvenda);
  Marca("Finalizavenda: EnviarCupomFinalizacaoEmail");
  return true;
}

bool TPDV::ReceituarioPermiteEmissao(int codvenda)
{
  if (!G::ReceituarioCompleto || G::ReceituarioCompleto(codvenda)) return true;
  const QString texto =
      QStringLiteral("Venda Com Medicamento Controlado Sem Receita ou Sem Lotes: Recupere a Venda e Finalize-a!");
  TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("PDV.ReceituarioPermiteEmissao"),
                                     QStringLiteral("Venda %1: %2").arg(codvenda).arg(texto));
  TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  return false;
}

bool TPDV::NFCeEmitida(const QString& status)
{
  return nfcestatus::Emitida(status);
}

void TPDV::ConcluiVendaEmitida(int codvenda, const QString& status)
{
  const bool emitida = NFCeEmitida(status);
  if (emitida) {
    try {
      TController_LivroCaixa::GravaVendaPDV(codvenda);
    } catch (const std::exception& e) {
      // A lost link goes on to the caller's guard, which tells the operator at once: the till keeps the
      // sale, and its posting is done when the till next starts a sale, never left undone behind a free till.
      if (TFuncoesUteis::FalhaConexao(e)) throw;
      const QString m = QStringLiteral("Venda %1: %2").arg(codvenda).arg(bv::ExceptionMessage(e));
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("PDV.ConcluiVendaEmitida"), m);
      TFuncoesUteis::ExibeMensagem(m, TAPressioneESC);
    }
  }
  LiberaCaixa();
  // Denied while the till was down: the sale is undone, and the operator learns it.
  if (status == nfcestatus::Denegada) {
    const QString texto = TbvNFe::TextoDenegada(codvenda);
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("PDV.ConcluiVendaEmitida"), texto);
    TFuncoesUteis::ExibeMensagem(texto, TAPressioneESC);
  }
  if (!emitida) return;
  // The operator never saw this sale end: say which one it was and offer its receipt once more.
  PassoPosEmissao(QStringLiteral("PDV.ConcluiVendaEmitida"), [&] {
    const QString texto =
        QStringLiteral("A Venda %1 (NFC-e %2, R$ %3) Foi Finalizada ao Iniciar o Caixa. Deseja Imprimir o Cupom?")
            .arg(codvenda)
            .arg(TController_Venda::GetNumeroNF(codvenda))
            .arg(bv::FormatFloat(QStringLiteral("#,##0.00"), TController_Venda::GetValorTotalNF(codvenda)));
    if (TFuncoesUteis::ExibeMensagem(texto, TASimNao)) NFeSessao().Imprimir80C(codvenda);
  });
}

void TPDV::AdicionaClienteObservacao(int codvenda)
{
  if (!Configuracao("pdvexibirclienteobservacaocupom")) return;
  bv::db::Query& q = bv::pdv::Estacao().Comando(K::AtualizaClienteObservacaoVenda);
  q.ParamByName("codvenda").SetAsInteger(codvenda);
  q.ExecSQL();
}

void TPDV::GravaSaldoClienteOBSVenda(int codvenda)
{
  if (!Configuracao("pdvimprimirsaldodisponivelcliente")) return;
  const int codcliente = TController_Venda::GetCodCliente(codvenda);
  if (codcliente <= 0) return;
  const double disponivel = bv::pdv::SaldoCliente(codcliente).Disponivel;
  const QString rotulo = QString::fromUtf8("Saldo Disponível ");
  const QString texto = TController_Venda::GetInformacaoComplementar(codvenda);
  if (texto.contains(rotulo)) return;
  TController_Venda::SetInformacaoComplementar(
      codvenda, texto + QStringLiteral(" ") + rotulo + bv::FormatFloat(QStringLiteral("#,##0.00"), disponivel));
}

void TPDV::AtualizaTotalTrocoVenda(int codvenda)
{
  bv::db::Query& q = bv::pdv::Estacao().Comando(K::AtualizaTrocoVenda);
  q.ParamByName("CODVENDA").SetAsInteger(codvenda);
  q.ExecSQL();
}

void TPDV::AplicarPromoRecibo(int codvenda)
{
  try {
    bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
    bv::db::Query& promo = estacao.Comando(K::PromoRecibo);
    if (!promo.Active()) promo.Open(); // read with the cash book's entries when they were posted
    if (promo.IsEmpty()) return;
    bv::db::Query& valor = estacao.Comando(K::PromoValorVenda);
    valor.Close();
    valor.ParamByName("codvenda").SetAsInteger(codvenda);
    valor.Open();
    TVenda venda;
    if (!valor.IsEmpty()) bv::LeLinha(valor, venda, {&TVenda::Valortotalnf});
    const double total = venda.Valortotalnf;
    const auto p = bv::LeLinha<TLinhaPromoRecibo>(promo);
    const int codpromocao = p.Codpromocao;
    const double minimo = p.Valorminimocupom;
    int cupons = 0, impressoes = 1;
    if (p.Utilizavalorminimocupom) {
      if (total < minimo) return;
      cupons = 1;
    }
    if (p.Utilizaqtdminimaitem) {
      bv::db::Query& qtd = estacao.Comando(K::PromoQtdProdutos);
      qtd.Close();
      qtd.ParamByName("codvenda").SetAsInteger(codvenda);
      qtd.ParamByName("codpromocao").SetAsInteger(codpromocao);
      qtd.Open();
      const double q = qtd.IsEmpty() ? 0 : qtd.FieldByName("qtdprodutos").AsFloat();
      const double qminima = p.Qtdminimaitem;
      if (qminima > 0 && q >= qminima) cupons += int(std::trunc(q / qminima));
      if (p.Imprimircupomacadaitem) impressoes = cupons;
    } else if (p.Promoreciboumcupomparacadavalorminimo) {
      // Without a minimum value the per-value count has no meaning: one print.
      impressoes = minimo > 0 ? int(std::trunc(total / minimo)) : 1;
    }
    if (cupons <= 0) return;
    bv::db::Query& aplica = estacao.Comando(K::AplicaPromoCupomVenda);
    aplica.ParamByName("codpromocao").SetAsInteger(codpromocao);
    aplica.ParamByName("qtdcupompromocao").SetAsInteger(cupons);
    aplica.ParamByName("qtdimpressaocupompromorecibo").SetAsInteger(impressoes);
    aplica.ParamByName("codvenda").SetAsInteger(codvenda);
    aplica.ExecSQL();
    if (G::ImprimeCupomPromocional) G::ImprimeCupomPromocional(codvenda);
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("AplicarPromoRecibo"), bv::ExceptionMessage(e));
    throw;
  }
}
