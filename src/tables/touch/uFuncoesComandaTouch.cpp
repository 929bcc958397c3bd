#include "tables/touch/uFuncoesComandaTouch.h"

#include "entities/order/Controller.Mesa.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.PgtoVenda.h"
#include "entities/till/Controller.Caixa.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/os/bvCaminhos.h"
#include "platform/os/bvSom.h"
#include "platform/rtl/BrFormat.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/reports/uFuncoesPDVRelatorio.h"
#include "till/uOperador.h"

namespace {

using bv::pdv::Estacao;

// Undoes the unit of work of a charge that was not approved.
struct NaoAprovado {};
// Ends the dry run that works out what the sale charges.
struct Simulada {};

// An approved card whose sale could not be stored: reversed, and the operator told why and how it ended.
void DesfazCartao(const TRespostaTEF& resp, const QString& motivo)
{
  TFuncoesUteis::RegistraErro(QStringLiteral("TComandaTouch.Recebe"),
                              QStringLiteral("cobrança aprovada sem venda gravada: codrespostatef %1: %2")
                                  .arg(resp.Codrespostatef)
                                  .arg(motivo));
  bool desfeita = false;
  try {
    const std::shared_ptr<ibvTefApi> tef = Estacao().Tef();
    const auto c = tef ? tef->Cancelamento(resp.Codrespostatef) : nullptr;
    desfeita = c && c->Sucesso;
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("TComandaTouch.Recebe"), bv::ExceptionMessage(e));
  }
  TFuncoesUteis::ExibeMensagem(motivo + (desfeita ? QStringLiteral("\r\nA cobrança no cartão foi desfeita.")
                                                  : QStringLiteral("\r\nATENÇÃO: a cobrança no cartão foi aprovada e "
                                                                   "não foi desfeita!")),
                               TAPressioneESC);
}

} // namespace

void TComandaTouch::Inicia()
{
  Comanda.clear();
  Pedidos.Items.clear();
}

QString TComandaTouch::NomeDoCodigo(const QString& codigo)
{
  bool ok = false;
  const int v = codigo.trimmed().toInt(&ok);
  return QString::number(ok ? v : 0);
}

bool TComandaTouch::Tecla(QChar c, QString& Mensagem)
{
  Mensagem.clear();
  if (c >= u'0' && c <= u'9') {
    Comanda += c;
    return true;
  }
  if (c == QChar(13)) {
    Mensagem = AdicionaComanda();
    return true;
  }
  // Any other key passes on: the digits read so far stay.
  return false;
}

QString TComandaTouch::AdicionaComanda()
{
  if (Comanda.trimmed().isEmpty()) return {};
  const QString nome = NomeDoCodigo(Comanda);
  const auto achada = QLocalizaComanda(nome);
  if (!achada) {
    const QString m = QStringLiteral("Comanda ") + Comanda + QStringLiteral("\r\n Sem Consumo!");
    Comanda.clear();
    return m;
  }
  Comanda.clear();
  const int codpedido = achada->Codpedido;
  // The total the customer sees is the order's as it stands now, service charge included; a comanda read
  // again has its totals stored again and stays listed once.
  TController_Mesa::AtualizaTotaisPedido(codpedido, &bv::pdv::Estacao().Conexao());
  const auto relida = QLocalizaComanda(nome);
  if (!relida) return {};
  const auto& aberta = *relida;
  auto p = std::make_unique<TPedido>();
  p->CodPedido = codpedido;
  p->Codmesa = aberta.Codmesa;
  p->Valortotalnf = aberta.Valortotalnf;
  Pedidos.Adicionar(std::move(p));
  return {};
}

int TComandaTouch::CodFormaPagamento(TFormaTouch forma)
{
  switch (forma) {
  case TFormaTouch::Credito: return int(Estacao().ConfiguracaoNumero("pdvcomandatouchfpcredito"));
  case TFormaTouch::Debito: return int(Estacao().ConfiguracaoNumero("pdvcomandatouchfpdebito"));
  case TFormaTouch::Pix: return int(Estacao().ConfiguracaoNumero("pdvcomandatouchfppix"));
  }
  return 0;
}

void TComandaTouch::NomeiaComandasJuntadas(int codvenda, int alvo) const
{
  // The sale names the comanda the others were joined into; its receipt names every one paid.
  if (Pedidos.Items.size() < 2) return;
  const auto venda = TController_Venda::GetVenda(codvenda);
  for (const auto& p : Pedidos.Items)
    if (p->CodPedido != alvo)
      TController_Venda::AcrescentaInformacaoComplementar(
          *venda, QStringLiteral("Mesa/Comanda: ") +
                      TController_Mesa::GetNomeMesa(p->Codmesa, &bv::pdv::Estacao().Conexao()));
  TController_Venda::SetInformacaoComplementar(codvenda, venda->Informacaocomplementaradicional);
}

bool TComandaTouch::FormaConfigurada(TFormaTouch tipo)
{
  if (bv::pdv::CaixaBloqueado()) return false;
  const auto forma = TController_FormaPagamento::Get(CodFormaPagamento(tipo));
  if (forma && forma->Codformapagamento != 0) return true;
  TFuncoesUteis::ExibeMensagem(QStringLiteral("Forma de Pagamento Não Configurada!"), TAPressioneESC);
  return false;
}

bool TComandaTouch::Recebe(TFormaTouch tipo)
{
  if (!FormaConfigurada(tipo)) return false;
  const auto forma = TController_FormaPagamento::Get(CodFormaPagamento(tipo));
  bv::pdv::IEstacao& estacao = Estacao();
  const std::shared_ptr<ibvTefApi> tef = estacao.Tef();
  if (!tef) {
    TFuncoesUteis::ExibeMensagem(QStringLiteral("Função Não Disponível!"), TAPressioneESC);
    return false;
  }
  const int alvo = Pedidos.MaxCodPedido();
  if (alvo <= 0) return false;
  // The till row, read when it is not yet.
  int codcaixa = estacao.Caixa().Codcaixa;
  if (codcaixa == 0) codcaixa = estacao.Caixa(true).Codcaixa;
  // A sale paid at an earlier try for these comandas whose finishing failed is finished now, never charged
  // again.
  if (VendaPaga > 0 && PedidoPago == alvo) {
    if (!TPDV::FechaVenda(VendaPaga, false)) return false;
    ImprimeComprovante(RespostaPaga);
    VendaPaga = PedidoPago = RespostaPaga = 0;
    Pedidos.Items.clear();
    return true;
  }
  int codvenda = 0;
  std::unique_ptr<TRespostaTEF> resp;
  double cobrado = 0;
  QString recusa;
  // The sale of the comandas as it stands: its total to charge (dry run, rolled back) or, for real, the
  // sale with its card line.
  const auto geraVenda = [&](bool simula) {
    double total = 0;
    try {
      bv::EmTransacao(&estacao.Conexao(), [&] {
        TPDV::LiberaCaixa();
        // The approved card is stored on the joined order; the sale made from the order takes it as its
        // card line, with the sale's till, shift and station.
        recusa = resp ? Pedidos.Juntar(alvo, *forma, cobrado, *resp) : Pedidos.JuntarComandas(alvo);
        if (!recusa.isEmpty()) throw NaoAprovado{};
        codvenda = TController_Venda::GerarVendaMesa(codcaixa, alvo, false, true, QString(), QString());
        TController_Caixa::SetCodVenda(codcaixa, codvenda);
        NomeiaComandasJuntadas(codvenda, alvo);
        total = bv::RoundABNT(
            TController_Venda::GetValorTotalNF(codvenda) - TController_PgtoVenda::GetTotalLiquido(codvenda), 2);
        if (simula) throw Simulada{};
        // What was charged must settle the sale: a comanda changed during the card dialogue is not paid.
        if (std::abs(total) >= 0.005)
          throw bv::Exception(QStringLiteral("O consumo das comandas mudou durante o pagamento no cartão."));
      });
    } catch (const Simulada&) {
    } catch (...) {
      estacao.Caixa(true);
      throw;
    }
    estacao.Caixa(true);
    return total;
  };
  // The shift, with its prompts ("Abra o operador!", a new day's end and opening), before any transaction:
  // none waits on the operator.
  if (!bv::pdv::VerificaOperadorAberto()) return false;
  try {
    // The card dialogue runs outside any transaction: the comandas are not held while the customer pays.
    // Until the terminal approves, nothing is kept: the comandas stay open and the till free for the next
    // try.
    const double total = geraVenda(true);
    if (total > 0) {
      resp = tef->EfetuaPagamento(*forma, total, QStringLiteral("Caixa: ") + estacao.Caixa().Numerocaixa);
      if (!resp || !resp->Sucesso) {
        const QString texto = resp ? resp->Textoespecialoperador.trimmed() : QString();
        TFuncoesUteis::ExibeMensagem(texto.isEmpty() ? QStringLiteral("Pagamento Não Aprovado!") : texto,
                                     TAPressioneESC);
        return false;
      }
      // The approval is stored (its row); a failure from here on reverses the card.
      cobrado = total;
    }
  } catch (const NaoAprovado&) {
    if (!recusa.isEmpty()) TFuncoesUteis::ExibeMensagem(recusa, TAPressioneESC);
    return false;
  }
  try {
    geraVenda(false);
  } catch (const std::exception& e) {
    if (!resp) throw;
    TFuncoesUteis::RegistraErro(QStringLiteral("TComandaTouch.Recebe"), bv::ExceptionMessage(e));
    DesfazCartao(*resp, TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro no banco de dados")));
    return false;
  } catch (const NaoAprovado&) {
    DesfazCartao(*resp, recusa);
    return false;
  }
  estacao.Caixa(true);
  return FinalizarComandaTouch(alvo, codvenda, resp ? resp->Codrespostatef : 0);
}

bool TComandaTouch::FinalizarComandaTouch(int CodPedido, int codvenda, int codrespostatef)
{
  if (!TPDV::FechaVenda(codvenda, false)) {
    VendaPaga = codvenda;
    PedidoPago = CodPedido;
    RespostaPaga = codrespostatef;
    return false;
  }
  ImprimeComprovante(codrespostatef);
  Pedidos.Items.clear();
  if (Estacao().Configuracao("falarpdvtouch")) bv::os::GetTocadorSom()->Toca(ArquivoSom(), false);
  return true;
}

void TComandaTouch::ImprimeComprovante(int codrespostatef)
{
  // The card receipt's first copy, unless the till's own TEF receipt setting printed it at the finishing
  // or another road did (the start that confirmed the card).
  if (codrespostatef <= 0 || Estacao().Caixa().ImprimirComprovanteTef) return;
  bv::relatorios::ComprovanteTEFUmaVez(codrespostatef, [](const bv::relatorios::TComprovanteMarcado& c) {
    if (!c.ViaCliente.trimmed().isEmpty()) TFuncoesUteis::ImprimeTextoComprovanteTEF(c.ViaCliente);
  });
}

QString TComandaTouch::ArquivoSom()
{
  return bv::os::PastaExecutavel() + QStringLiteral("/SONS/") + QLatin1String(kSom) + QStringLiteral(".wav");
}

TTeclaInicio TComandaTouch::TeclaInicio(int tecla, Qt::KeyboardModifiers modificadores)
{
  if (tecla == Qt::Key_F10) return TTeclaInicio::Configuracao;
  if (tecla == Qt::Key_Escape) return TTeclaInicio::Sair;
  if (!modificadores.testFlag(Qt::ControlModifier)) return TTeclaInicio::Nenhuma;
  switch (tecla) {
  case Qt::Key_M: return TTeclaInicio::Vendas;
  case Qt::Key_U: return TTeclaInicio::UltimaVenda;
  case Qt::Key_R: return TTeclaInicio::Gerencial;
  default: return TTeclaInicio::Nenhuma;
  }
}

bool TComandaTouch::ExecutaTeclaInicio(TTeclaInicio tecla)
{
  const auto autoriza = [](const char* operacao) {
    return TFuncoesUteis::AutorizaAdministrador(0, QString::fromUtf8(operacao), QStringLiteral("TFctPrincipal"));
  };
  switch (tecla) {
  case TTeclaInicio::Nenhuma: return false;
  // These two ask for the authorisation themselves.
  case TTeclaInicio::Configuracao: TPDV::AbreConfiguracaoMinima(true); return false;
  case TTeclaInicio::Gerencial: TPDV::ReimprimirGerencial(); return false;
  case TTeclaInicio::Sair: return autoriza("Sair do Sistema") && TPDV::SairSistema(false);
  case TTeclaInicio::Vendas:
    // Asked once: the sales view asks for it itself when the shop has it so.
    if (Estacao().Configuracao("pdv_senha_adm_visualizarvendas") || autoriza("Visualizar Vendas"))
      TPDV::VisualizarVendas();
    return false;
  case TTeclaInicio::UltimaVenda:
    if (autoriza("Imprimir Última Venda")) TPDV::ImprimeUltimaVenda();
    return false;
  }
  return false;
}
