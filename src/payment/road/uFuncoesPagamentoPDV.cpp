#include "payment/road/uFuncoesPagamentoPDV.h"

#include "entities/config/Controller.Configuracao.h"
#include "entities/config/Controller.Configuracao2.h"
#include "entities/sale/Controller.CupomDeTroca.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/till/Controller.Caixa.h"
#include "entities/till/Controller.OperadorDeCaixa.h"
#include "frame/bvAviso.h"
#include "frame/bvGuarda.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPixCDIntf.h"
#include "frame/uTEfApiIntf.h"
#include "payment/promotions/uPromocoes.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uDadosPagamentoPDV.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"

#include <vector>

using bv::Aviso;
using bv::pdv::Estacao;
namespace g = bv::pagamento::ganchos;

TDadosPagamentoPDV& DadosPagamentoPDV()
{
  static TDadosPagamentoPDV dm;
  return dm;
}

const bv::EntityMeta& TConsumidorVenda::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TConsumidorVenda>("uFuncoesPagamentoPDV.TConsumidorVenda")
                                   .prop(BV_MEMBRO(Codcliente))
                                   .prop<&TConsumidorVenda::Nome>("Nome", bv::campo("nomeconsumidor", "nomeconsumidor", ""))
                                   .prop(BV_MEMBRO(CnpjCpf))
                                   .build();
  return m;
}

const bv::EntityMeta& TFormaPagamentoPDV::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TFormaPagamentoPDV>("uFuncoesPagamentoPDV.TFormaPagamentoPDV")
                                   .prop(BV_MEMBRO(Codformapagamento))
                                   .prop(BV_MEMBRO(Descricao))
                                   .prop(BV_MEMBRO(Tipotratamento))
                                   .build();
  return m;
}

namespace {

const QString kNfceTentada =
    QStringLiteral("Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!");

void Marca(const char* etapa)
{
  TFuncoesUteis::MarcaDesempenho(QString::fromUtf8(etapa));
}

// 1.234,56
QString Valor2(double v)
{
  return bv::FormatFloat(QStringLiteral("#,##0.00"), v);
}

// A refusal raised inside the line's transaction: everything of it is undone, the text already shown.
class ERecusaPagamento : public bv::Exception {
public:
  using Exception::Exception;
};

// The POS terminal's authorisation number, asked when so configured; cancelling keeps the line without it.
void NumeroAutorizacaoPos(const TFormaPagamento& forma, TPgtoVenda& pg)
{
  if (!forma.CartaoPos || !Estacao().Configuracao("pdvinformacomprovantepos")) return;
  QString nsu;
  if (TFuncoesUteis::ObterCampo(QStringLiteral("Cartão POS"), QStringLiteral("Informe o Número da Autorização."),
                                nsu, 20) &&
      !nsu.isEmpty()) {
    pg.Nsu = nsu;
    pg.Cartaopos = true;
  }
}

// A line that needs receivables or a cheque row, while that step is not part of the program: refused,
// never taken as paid without them.
bool SemFinanceiroPendente(const TFormaPagamento& forma, bool gerarfinanceiro)
{
  if (!gerarfinanceiro || bv::pagamento::ganchos::PreparaFinanceiroPagamento ||
      !TFuncoesPagamentoPDV::GeraFinanceiro(forma))
    return true;
  Aviso(QStringLiteral("Função Não Disponível!"));
  return false;
}

} // namespace

// ---- Opening ----

void TFuncoesPagamentoPDV::ChamaPagamento(int codvenda)
{
  TFuncoesUteis::Carregando(TCInicio);
  if (!TPDV::VendaEmAndamento()) {
    Aviso(QStringLiteral("Pagamento Permitido Somente em Venda!"));
    TFuncoesUteis::Carregando(TCFim);
    return;
  }
  if (ItensVenda(codvenda) == 0) {
    Aviso(QStringLiteral("Impossível Efetuar Pagamento sem Itens na Venda!"));
    TFuncoesUteis::Carregando(TCFim);
    return;
  }
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("ChamaPagamento (venda ") + QString::number(codvenda) +
                                  QStringLiteral(")"));
  const auto fim = [] {
    TFuncoesUteis::Carregando(TCFim);
    Marca("FreeAndNil(FPagamento)");
    TFuncoesUteis::FinalizaDesempenho();
  };
  try {
    AplicaPromocoeseDescontos(codvenda);
    Marca("AplicaPromocoeseDescontos");
    TPDV::AtualizaTotalVendaAberta(codvenda);
    Marca("AtualizaTotalVenda");
    DadosPagamentoPDV().Venda = TController_Venda::GetVenda(codvenda);
    Marca("GetVenda");
    Marca("TFPagamento.Create");
    if (g::ExibeTelaPagamento)
      g::ExibeTelaPagamento();
    else
      Aviso(QStringLiteral("Função Não Disponível!"));
    Marca("FPagamento.ShowModal (tela aberta ate fechar)");
  } catch (...) {
    fim();
    throw;
  }
  fim();
}

int TFuncoesPagamentoPDV::ItensVenda(int codvenda)
{
  bv::db::Query q(&Estacao().Conexao());
  q.SetSQL(QStringLiteral(
      "select count(*) from produto p inner join produtovenda pv on pv.codproduto = p.codproduto "
      "where pv.codvenda = :codvenda and case when :autoatendimento = true then "
      "pv.statusatualizado is null else true end"));
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.ParamByName(u"autoatendimento").SetAsBoolean(TFuncoesUteis::ModoAutoAtendimento());
  q.Open();
  return q.Fields(0).AsInteger();
}

std::vector<TFormaPagamentoPDV> TFuncoesPagamentoPDV::FormasPagamentoPDV(int CodFormaCaixa,
                                                                        bv::db::Connection* Conexao)
{
  bv::db::Query q(Conexao ? Conexao : &Estacao().Conexao());
  q.SetSQL(QStringLiteral(
      "SELECT case when fp.posicao is not null then fp.posicao when fp.descricao='Dinheiro' then '0' "
      "else row_number() over (order by fp.descricao) end AS RANK, fp.codformapagamento, fp.descricao, "
      "fp.tipotratamento FROM formapagamento fp where nomepagamentonfce <> 'Sem pagamento' and "
      "nomepagamentonfce is not null and exibirpdv is TRUE and (:formacaixa <= 0 or fp.codformapagamento = "
      ":formacaixa) order by rank"));
  q.ParamByName(u"formacaixa").SetAsInteger(CodFormaCaixa);
  q.Open();
  return bv::LeLinhas<TFormaPagamentoPDV>(q);
}

void TFuncoesPagamentoPDV::AplicaPromocoeseDescontos(int codvenda)
{
  // The first failure ends the sequence; what the earlier kinds stored stays.
  try {
    TController_Venda::LimpaDescontoPromocao(codvenda, 0);
    Marca("  LimpaDescontoPromocao");
    TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidade(codvenda);
    Marca("  AlertaPromocaoPorQuantidade");
    TFuncoesPromocaoLevePague::AlertaPromocao(codvenda);
    Marca("  AlertaPromocao (Leve/Pague)");
    // The kinds write only items; the sale is re-totalled once after them.
    TController_Venda::TotalizaAoFim(codvenda, [&] {
      TScanntech::AplicaPromocao(codvenda);
      Marca("  ScannTech.AplicaPromocao");
      TFuncoesPromocaoPorQuantidade::AplicarPromocao(codvenda, false);
      Marca("  AplicarPromocao (Por Quantidade)");
      TFuncoesPromocaoLevePague::Aplicar(codvenda);
      Marca("  Aplicar (Leve/Pague)");
      TFuncoesPromocaoDescQtd::AplicarDesconto(codvenda);
      Marca("  AplicarDesconto (Desc Qtd)");
      TFuncoesPromocaoDescQtdGrupo::AplicarDesconto(codvenda);
      Marca("  AplicarDesconto (Desc Qtd Grupo)");
    });
    TPDV::AtualizaVendaAberta();
    Marca("  AtualizaVendaAberta");
    if (TController_PgtoVenda::PossuiPagamento(codvenda) == 0) {
      TPromocaoPagamento::VerificaPromocaoPagamento(codvenda);
      TFuncoesPromocaoPorQuantidade::AlertaPromocaoPorQuantidadeEFPagamento(codvenda);
      TPDV::AtualizaVendaAberta();
      Marca("  Promocoes por pagamento + AtualizaVendaAberta");
    }
  } catch (const std::exception& e) {
    // A lost link leaves the promotions applied in part and the next statement waiting for a new
    // connection: the failure goes on to the caller's guard, which tells the operator now, and the sale
    // does not go on to payment. After any other failure the sale goes on with what the earlier kinds
    // stored; the cause is kept in the log.
    bv::LogErro(QStringLiteral("AplicaPromocoeseDescontos"), bv::ExceptionMessage(e));
    if (TFuncoesUteis::FalhaConexao(e)) throw;
  } catch (...) {
  }
}

// ---- Payment lines ----

double TFuncoesPagamentoPDV::CalculaTrocoPagamento(const TVenda& venda, double valor)
{
  const Currency troco = Currency(TController_PgtoVenda::GetTotalPago(venda.Codvenda)) + Currency(valor) -
                         Currency(venda.Valortotalnf);
  const Currency r = bv::RoundABNT(troco, 2);
  return r > Currency(0) ? r.ToDouble() : 0;
}

TCobrancaCartao TFuncoesPagamentoPDV::CobraCartao(const TFormaPagamento& Forma, double Valor,
                                                  const QString& ObsComprovante, int CodVenda)
{
  TCobrancaCartao c;
  const std::shared_ptr<ibvTefApi> tef = Estacao().Tef();
  if (!tef) return c;
  const auto r = CodVenda > 0 ? tef->EfetuaPagamentoVenda(Forma, Valor, ObsComprovante, CodVenda)
                              : tef->EfetuaPagamento(Forma, Valor, ObsComprovante);
  if (r) {
    c.CodRespostaTef = r->Codrespostatef;
    c.Sucesso = r->Sucesso;
    c.TextoOperador = r->Textoespecialoperador;
  }
  return c;
}

bool TFuncoesPagamentoPDV::ValidaClienteObrigatorio(const TFormaPagamento& forma, TVenda& venda)
{
  if (!forma.ObrigatorioSelecionarCliente) return true;
  if (venda.Codcliente < 1) {
    venda.Codcliente = TPDV::SelecionaClienteVenda(venda.Codvenda);
    AtualizaConsumidorVenda(venda.Codvenda);
  }
  if (venda.Codcliente >= 1) return true;
  Aviso(QStringLiteral("Esta Forma de Pagamento Exige a Seleção do Cliente!"));
  return false;
}

bool TFuncoesPagamentoPDV::ValidaDescontoAcrescimoVenda(const TVenda& venda, double valor)
{
  const Currency x(valor);
  const Currency produtos(venda.Valortotalproduto);
  if (x >= Currency(0)) {
    if (x > produtos) {
      Aviso(QStringLiteral("Valor Do Acréscimo superior ao total da venda!"));
      return false;
    }
    return true;
  }
  const Currency d = -x;
  bool aceito = true;
  if (d > produtos) {
    Aviso(QStringLiteral("Valor Do Desconto superior ao total da venda!"));
    aceito = false;
  }
  // The limit is checked also for a discount over the items: its message may follow.
  double base = venda.Valortotalproduto;
  if (Estacao().Configuracao("pdvdescontoitenspreconormal")) base = TotalItensSemPromocao(venda.Codvenda);
  // A base of 0 gives no percentage: ValidaLimiteDesconto refuses it against any limit.
  if (!TPDV::ValidaLimiteDesconto(d.ToDouble(), base)) aceito = false;
  return aceito;
}

bool TFuncoesPagamentoPDV::AplicaDescontoAcrescimoVenda(TVenda& venda, double valor)
{
  const bool aceito = ValidaDescontoAcrescimoVenda(venda, valor);
  if (!aceito) {
    // A refused surcharge changes nothing; a refused discount leaves the sale without any.
    if (!(valor < 0)) return false;
    valor = 0;
  }
  if (Currency(valor) == Currency(venda.DescontoAcrescimoProduto)) return aceito;
  const double anterior = venda.DescontoAcrescimoProduto;
  venda.DescontoAcrescimoProduto = Currency(valor).ToDouble();
  try {
    TController_Venda::SalvaVenda(venda);
  } catch (...) {
    venda.DescontoAcrescimoProduto = anterior;
    throw;
  }
  return aceito;
}

namespace {

// The payment module's statement `q` closed and put on the payment's connection, ready for :codvenda.
bv::db::Query& ConsultaPagamento(bv::db::Query TDMPagamentoPDV::* q, int codvenda)
{
  bv::db::Query& r = CriaDMPagamentoPDV().*q;
  r.Close();
  r.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TFuncoesPagamentoPDV")));
  r.ParamByName(u"codvenda").SetAsInteger(codvenda);
  return r;
}

} // namespace

double TFuncoesPagamentoPDV::TotalItensSemPromocao(int codvenda)
{
  bv::db::Query& q = ConsultaPagamento(&TDMPagamentoPDV::QItensSemPromocao, codvenda);
  q.Open();
  const double total = q.Fields(0).AsFloat();
  q.Close();
  return total;
}

TConsumidorVenda TFuncoesPagamentoPDV::AtualizaConsumidorVenda(int codvenda)
{
  bv::db::Query& q = ConsultaPagamento(&TDMPagamentoPDV::QConsumidorVenda, codvenda);
  q.Open();
  const TConsumidorVenda c = q.IsEmpty() ? TConsumidorVenda() : bv::LeLinha<TConsumidorVenda>(q);
  q.Close();
  return c;
}

bool TFuncoesPagamentoPDV::GeraFinanceiro(const TFormaPagamento& forma)
{
  if (forma.Cheque) return !forma.VendaSemCadastro;
  return forma.ContasReceber && !forma.Tef && forma.Tipotratamento == QStringLiteral("À Prazo");
}

int TFuncoesPagamentoPDV::InserePagamento(int codvenda, int codformapagamento, double valor, int codcupomdetroca,
                                          bool gerarfinanceiro, bool vinculadoprazo,
                                          const QString& paytipooperacao, int codpromocao,
                                          bool aplicaracrescimodesconto)
{
  if (TController_Venda::TransmissaoTentada(codvenda)) {
    Aviso(kNfceTentada);
    return 0;
  }
  Marca("    InserePagamento: GetCnfe (valida se ja transmitiu)");
  const std::unique_ptr<TFormaPagamento> forma = TController_FormaPagamento::Get(codformapagamento);
  if (forma->Codformapagamento == 0) {
    Aviso(QStringLiteral("Forma de Pagamento Não Localizada"));
    return 0;
  }
  if (!SemFinanceiroPendente(*forma, gerarfinanceiro)) return 0;
  Marca("    InserePagamento: Controller_FormaPagamento.Get");
  const std::unique_ptr<TVenda> venda = TController_Venda::GetVenda(codvenda);
  Marca("    InserePagamento: GetVenda (207 colunas + 3 joins)");
  const Currency entrada(valor);
  Currency linha = entrada, acrescimo, desconto;
  const double troco = CalculaTrocoPagamento(*venda, valor);
  Marca("    InserePagamento: CalculaTrocoPagamento");

  if (!forma->Permitetroco && troco > 0) {
    Aviso(QStringLiteral("Esta Forma de Pagamento Não Permite Troco!"));
    return 0;
  }
  if (forma->Tef && troco > 0) {
    Aviso(QStringLiteral("Troco Não Permitido Para Pagamento TEF!"));
    return 0;
  }
  if (Currency(forma->ValorMinimo) > entrada) {
    Aviso(QStringLiteral("Valor Mínimo Para Pagamento Em \r\n") + forma->Descricao + QStringLiteral("\r\n") +
          QStringLiteral("R$ ") + Valor2(forma->ValorMinimo));
    return 0;
  }
  if (!ValidaClienteObrigatorio(*forma, *venda)) return 0;
  Marca("    InserePagamento: ValidaClienteObrigatorio (pesquisa do cliente pelo operador)");

  // The form's surcharge or discount: asked, then checked against the sale before anything is charged or
  // stored.
  Currency ajuste; // what the line adds to the sale's signed value
  if (aplicaracrescimodesconto && (forma->PorcentagemAcrescimo > 0 || forma->PorcentagemDesconto > 0)) {
    const bool ehAcrescimo = forma->PorcentagemAcrescimo > 0;
    const double taxa = ehAcrescimo ? forma->PorcentagemAcrescimo : forma->PorcentagemDesconto;
    const Currency parte(TFuncoesUteis::CalculaPercentual(valor, taxa));
    if (ehAcrescimo) {
      acrescimo = parte;
      linha = entrada + parte;
      ajuste = parte;
    } else {
      desconto = parte;
      linha = entrada - parte;
      ajuste = -parte;
    }
    const QString pergunta =
        (ehAcrescimo ? QStringLiteral("Esta Forma de Pagamento Possui Acréscimo de ")
                     : QStringLiteral("Esta Forma de Pagamento Possui Desconto de ")) +
        bv::FloatToStr(taxa) + QStringLiteral("%\r") +
        (ehAcrescimo ? QStringLiteral("Será Acrescido o Valor de R$ ") : QStringLiteral("Será Descontado o Valor de R$ ")) +
        Valor2(parte.ToDouble()) + QStringLiteral(" Totalizando R$ ") + Valor2(linha.ToDouble()) +
        QStringLiteral("\rDeseja Prosseguir?\r");
    if (!TFuncoesUteis::ExibeMensagem(pergunta, TASimNao)) return 0;
    if (!ValidaDescontoAcrescimoVenda(*venda, (Currency(venda->DescontoAcrescimoProduto) + ajuste).ToDouble()))
      return 0;
  }

  const TCaixa caixa = Estacao().Caixa();
  TPgtoVenda pg;
  pg.Codmovimentoacumulado = std::max(0, caixa.Codmovimentoacumulado);
  pg.FormaPagamento = forma->Descricao;
  pg.Codvenda = codvenda;
  pg.Codformapagamento = codformapagamento;
  pg.Valorpago = linha.ToDouble();
  pg.Codcaixa = caixa.Codcaixa;
  pg.Troco = troco;
  pg.Datahora = bv::Now();
  pg.ValorDescontoCupom = desconto.ToDouble();
  pg.ValorAcrescimoCupom = acrescimo.ToDouble();
  pg.Pay_tipo_operacao = paytipooperacao;
  pg.Ecf = (venda->Ecf.HasValue() ? venda->Ecf.Value() : QString());
  pg.CodPromocao = codpromocao;
  if (Estacao().Configuracao("pdvimprimirguiacheque") && forma->Cheque) pg.Cheque = pg.Vinculado = true;

  // A failure before anything is charged, or of the line's transaction: the cause to the error log, the
  // program's text to the operator; an approved charge's data logged so that it can be settled.
  bool cobrado = false;
  const auto falha = [&](const std::exception& e) {
    const QString causa = bv::TGuarda::Causa(e, QString());
    const QString motivo = bv::TGuarda::Texto(e, QStringLiteral("Erro ao gravar o pagamento"));
    bv::TGuarda::FechaCarregando(QStringLiteral("InserePagamento"));
    if (cobrado) {
      TFuncoesUteis::RegistraErro(
          QStringLiteral("InserePagamento"),
          QStringLiteral("cobrança aprovada não gravada: venda %1, forma %2, valor %3, codrespostatef %4: %5")
              .arg(codvenda)
              .arg(codformapagamento)
              .arg(linha.ToString())
              .arg(pg.CodRespostaTef)
              .arg(causa));
      Aviso(QStringLiteral("Impossível Inserir Pagamento!\r\nA transação do cartão foi aprovada (resposta ") +
            QString::number(pg.CodRespostaTef) + QStringLiteral(") e não foi gravada: ") + motivo);
    } else {
      TFuncoesUteis::RegistraLogSemFalha(QString(), QStringLiteral("InserePagamento"), causa);
      Aviso(QStringLiteral("Impossível Inserir Pagamento!\r\n") + motivo);
    }
  };

  // The receivables and cheque asked for (the customer, the instalments, the cheque's data) before any
  // charge and before the line's transaction; refused, the line is stored cancelled.
  TGravaFinanceiro financeiro;
  if (gerarfinanceiro && g::PreparaFinanceiroPagamento) {
    try {
      financeiro = g::PreparaFinanceiroPagamento(*forma, *venda, pg, false);
    } catch (const std::exception& e) {
      falha(e);
      return 0;
    }
    if (!financeiro) pg.Cancelado = true;
    Marca("    InserePagamento: GerarContaReceber + GerarCheque");
  }
  // After the receivables and cheque are asked for.
  NumeroAutorizacaoPos(*forma, pg);

  // A card charge cannot be undone: it is made before the line's transaction, and its answer is stored
  // with the line.
  if (!pg.Cancelado && forma->Tef && (TController_Configuracao::TefIp() || TController_Configuracao2::TefSmartpos())) {
    const TCobrancaCartao c = CobraCartao(*forma, linha.ToDouble(),
                                          QStringLiteral("Caixa: ") + pg.Ecf + QStringLiteral(" Venda Nº: ") +
                                              QString::number(venda->Numeronf),
                                          codvenda);
    if (c.CodRespostaTef < 1) {
      pg.Cancelado = true;
    } else {
      pg.Vinculado = pg.Tef = true;
      pg.CodRespostaTef = c.CodRespostaTef;
      if (!c.Sucesso) {
        pg.Cancelado = true;
        if (!c.TextoOperador.trimmed().isEmpty()) Aviso(c.TextoOperador.trimmed());
      } else {
        cobrado = true;
      }
    }
  }

  // A dynamic PIX charge through the login's PIX object, before the line's transaction: the line is stored
  // only once the charge is paid.
  if (!pg.Cancelado && forma->Brivantpaytipo == QStringLiteral("PIX")) {
    const std::shared_ptr<ibvPixCD> pix = Estacao().PixCD();
    if (!pix) {
      Aviso(QStringLiteral("Função Não Disponível!"));
      return 0;
    }
    const std::unique_ptr<TRespostaTEF> r = pix->EfetuaPagamento(linha.ToDouble());
    if (!r || !r->Sucesso || r->Codrespostatef < 1) {
      Aviso(QStringLiteral("Pagamento PIX Não Realizado"));
      return 0;
    }
    pg.Vinculado = pg.PixPsp = true;
    pg.CodRespostaTef = r->Codrespostatef;
    cobrado = true;
  }

  // The line, its receivables and cheques, the sale's adjustment and the exchange coupon: all or nothing.
  try {
    bv::EmTransacao(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TFuncoesPagamentoPDV")), [&] {
      TController_PgtoVenda::Salvar(pg);
      Marca("    InserePagamento: Salvar (INSERT do pgtomovimentoecf)");
      if (!pg.Cancelado) {
        if (gerarfinanceiro) {
          if (financeiro && !financeiro(pg)) pg.Cancelado = true;
        } else if (vinculadoprazo) {
          pg.Vinculado = pg.Prazo = true;
        }
      }
      if (!pg.Cancelado) {
        if (ajuste != Currency(0)) {
          venda->DescontoAcrescimoProduto = (Currency(venda->DescontoAcrescimoProduto) + ajuste).ToDouble();
          TController_Venda::SalvaVenda(*venda);
        }
        if (codcupomdetroca > 0 &&
            !TController_CupomDeTroca::MarcarUtilizado(codcupomdetroca, pg.Codpgtomovimentoecf)) {
          Aviso(QStringLiteral("Cupom de Troca Já Utilizado!"));
          throw ERecusaPagamento(QStringLiteral("Cupom de Troca Já Utilizado!"));
        }
      } else if (codpromocao > 0) {
        TController_Venda::LimpaDescontoPromocao(codvenda, codpromocao);
      }
      TController_PgtoVenda::Salvar(pg);
    });
  } catch (const ERecusaPagamento& e) {
    if (cobrado)
      // The approved charge keeps no line: a card's pending transaction is undone as every one without a
      // line is; either is logged so that it can be settled.
      TFuncoesUteis::RegistraErro(
          QStringLiteral("InserePagamento"),
          QStringLiteral("cobrança aprovada %1, pagamento recusado (%2): venda %3, forma %4, valor %5, "
                         "codrespostatef %6")
              .arg(pg.Tef ? QStringLiteral("desfeita") : QStringLiteral("não gravada"))
              .arg(bv::ExceptionMessage(e))
              .arg(codvenda)
              .arg(codformapagamento)
              .arg(linha.ToString())
              .arg(pg.CodRespostaTef));
    return 0;
  } catch (const std::exception& e) {
    falha(e);
    return 0;
  }
  if (pg.Cancelado) return 0;

  // A Mercado Pago charge needs the stored line; not paid, the line is cancelled and its adjustment given
  // back in one step.
  if (forma->Brivantpaytipo == QStringLiteral("Mercado Pago") && TController_Caixa::MercadoPagoAtivo(pg.Codcaixa)) {
    const bool pago = g::CobrarMercadoPago && g::CobrarMercadoPago(pg.Codcaixa, pg.Codpgtomovimentoecf, linha.ToDouble());
    if (!pago) {
      bv::EmTransacao(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TFuncoesPagamentoPDV")), [&] {
        pg.Cancelado = true;
        TController_PgtoVenda::Salvar(pg);
        if (ajuste != Currency(0)) {
          venda->DescontoAcrescimoProduto = (Currency(venda->DescontoAcrescimoProduto) - ajuste).ToDouble();
          TController_Venda::SalvaVenda(*venda);
        }
        if (codpromocao > 0) TController_Venda::LimpaDescontoPromocao(codvenda, codpromocao);
        TController_CupomDeTroca::LiberarPorPagamento(pg.Codpgtomovimentoecf);
      });
      return 0;
    }
  }
  return pg.Codpgtomovimentoecf;
}

void TFuncoesPagamentoPDV::GerarQRCodeEstatico(int codpgtomovimentoecf)
{
  if (codpgtomovimentoecf <= 0) return;
  const auto pg = TController_PgtoVenda::Get(codpgtomovimentoecf);
  const auto pix = TController_FormaPagamento::GetDadosPix(pg->Codformapagamento);
  if (pix->ExibirQrcodeNaTela && !pix->Chavepix.trimmed().isEmpty())
    TFuncoesUteis::ExibeQrCodePixEstatico(pix->Chavepix.trimmed(), Currency(pg->Valorpago));
}

// ---- Removing and exchanging lines ----

bool TFuncoesPagamentoPDV::ExcluiPagamento(int codpgtomovimentoecf, TVenda& venda)
{
  if (TController_Venda::TransmissaoTentada(venda.Codvenda)) {
    Aviso(kNfceTentada);
    return false;
  }
  const std::unique_ptr<TPgtoVenda> pg = TController_PgtoVenda::Get(codpgtomovimentoecf);
  if (pg->Codpgtomovimentoecf == 0 || pg->Cancelado || pg->Codvenda != venda.Codvenda) return false;

  // A reversal cannot be undone: it is made before the removal's transaction, and a removal that then
  // cannot be stored leaves the reversal's data in the error log.
  const QString naoCancelou = QStringLiteral("Impossível Cancelar Transação");
  QString estorno;
  if (pg->Tef && pg->CodRespostaTef > 0) {
    std::unique_ptr<TRespostaTEF> r;
    if (const std::shared_ptr<ibvTefApi> tef = Estacao().Tef()) r = tef->Cancelamento(pg->CodRespostaTef);
    if (!r || !r->Sucesso) {
      Aviso(naoCancelou);
      return false;
    }
    pg->CodRespostaTefCancelamento = r->Codrespostatef;
    estorno = QStringLiteral("cartão");
  }
  if (pg->PixPsp && pg->CodRespostaTef > 0) {
    std::unique_ptr<TRespostaTEF> r;
    if (const std::shared_ptr<ibvPixCD> pix = Estacao().PixCD())
      r = pix->EstornarPagamento(pg->CodRespostaTef);
    if (!r) {
      Aviso(naoCancelou);
      return false;
    }
    // A charge without an end-to-end identifier was never paid: there is nothing to refund.
    if (!r->E2E.trimmed().isEmpty()) {
      if (!r->Sucesso) {
        Aviso(naoCancelou);
        return false;
      }
      pg->CodRespostaTefCancelamento = r->Codrespostatef;
      estorno = QStringLiteral("PIX");
    }
  }

  bool apagaFinanceiro = true;
  if (pg->CodPedidoVenda > 0)
    apagaFinanceiro = TFuncoesUteis::ExibeMensagem(
        QStringLiteral("Este Pagamento veio de uma importação de pedido, deseja apagar as parcelas e livro caixa"),
        TANaoSim);

  try {
    bv::EmTransacao(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TFuncoesPagamentoPDV")), [&] {
      // What the line brought to the sale goes back to it as it was before the line.
      Currency devolve;
      if (pg->ValorAcrescimoCupom > 0)
        devolve = -Currency(pg->ValorAcrescimoCupom);
      else if (pg->ValorDescontoCupom > 0)
        devolve = Currency(pg->ValorDescontoCupom);
      if (devolve != Currency(0)) {
        const std::unique_ptr<TVenda> atual = TController_Venda::GetVenda(venda.Codvenda);
        atual->DescontoAcrescimoProduto = (Currency(atual->DescontoAcrescimoProduto) + devolve).ToDouble();
        TController_Venda::SalvaVenda(*atual);
      }
      if (pg->CodPromocao > 0) TController_Venda::LimpaDescontoPromocao(venda.Codvenda, pg->CodPromocao);
      pg->Cancelado = true;
      TController_PgtoVenda::Salvar(*pg);
      if (apagaFinanceiro)
        TController_Venda::ExcluirFinanceiroPagamento(*pg);
      else
        TController_Venda::DesvincularFinanceiroPagamento(*pg);
      TController_CupomDeTroca::LiberarPorPagamento(pg->Codpgtomovimentoecf);
    });
  } catch (const std::exception& e) {
    const QString motivo = bv::ExceptionMessage(e);
    if (!estorno.isEmpty()) {
      TFuncoesUteis::RegistraErro(
          QStringLiteral("ExcluiPagamento"),
          QStringLiteral("estorno %1 feito e exclusão não gravada: venda %2, pagamento %3, valor %4, "
                         "codrespostatef %5, codrespostatefcancelamento %6: %7")
              .arg(estorno)
              .arg(venda.Codvenda)
              .arg(pg->Codpgtomovimentoecf)
              .arg(Currency(pg->Valorpago).ToString())
              .arg(pg->CodRespostaTef)
              .arg(pg->CodRespostaTefCancelamento)
              .arg(motivo));
      Aviso(QStringLiteral("Impossível Excluir Pagamento!\r\nA transação foi estornada (resposta ") +
            QString::number(pg->CodRespostaTefCancelamento) + QStringLiteral(") e a exclusão não foi gravada: ") +
            motivo);
    } else {
      Aviso(QStringLiteral("Impossível Excluir Pagamento!\r\n") + motivo);
    }
    return false;
  }
  venda = *TController_Venda::GetVenda(venda.Codvenda);
  return true;
}

void TFuncoesPagamentoPDV::ExcluiTodosPagamentos(TVenda& venda)
{
  if (TController_Venda::TransmissaoTentada(venda.Codvenda)) {
    Aviso(kNfceTentada);
    return;
  }
  std::vector<int> linhas;
  {
    bv::db::Query& q = ConsultaPagamento(&TDMPagamentoPDV::QListaPagamentosExcluir, venda.Codvenda);
    q.Open();
    for (; !q.Eof(); q.Next())
      linhas.push_back(q.FieldByName(u"codpgtomovimentoecf").AsInteger());
    q.Close();
  }
  for (const int cod : linhas)
    ExcluiPagamento(cod, venda);
}

void TFuncoesPagamentoPDV::ExcluiPagamentosDaEntrega(TVenda& venda)
{
  // The lines not cancelled, each marked when it came with the imported order: an order-sale's or a table's
  // line by its own mark, a delivery's by the delivery's partial payments (form, amount and change; each
  // partial payment stands for one line).
  struct TLinha {
    int cod;
    QString texto;
    bool doPedido;
  };
  std::vector<TLinha> linhas;
  {
    bv::db::Query q(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TFuncoesPagamentoPDV")));
    q.SetSQL(QStringLiteral(
        "with linhas as (select g.codpgtomovimentoecf, g.formapagamento, coalesce(g.valorpago, 0) as "
        "valorpago, g.codformapagamento, coalesce(g.troco, 0) as troco, coalesce(g.codpedidovenda, 0) > 0 or "
        "g.codpedidocomanda is not null as marcada, row_number() over (partition by g.codformapagamento, "
        "coalesce(g.valorpago, 0), coalesce(g.troco, 0) order by g.codpgtomovimentoecf) as n from "
        "pgtomovimentoecf g where g.codvenda = :codvenda and not coalesce(g.cancelado, false)), parciais as "
        "(select p.codformapagamento, coalesce(p.valorpago, 0) as valorpago, coalesce(p.troco, 0) as troco, "
        "count(*) as qtd from pagamentoparcial p join entrega e on e.codentrega = p.codentrega where "
        "e.codvenda = :codvenda and p.cancelado = false group by 1, 2, 3) select l.codpgtomovimentoecf, "
        "l.formapagamento, l.valorpago, l.marcada or l.n <= coalesce(pa.qtd, 0) as dopedido from linhas l "
        "left join parciais pa on pa.codformapagamento = l.codformapagamento and "
        "pa.valorpago = l.valorpago and pa.troco = l.troco order by l.codpgtomovimentoecf"));
    q.ParamByName(u"codvenda").SetAsInteger(venda.Codvenda);
    q.Open();
    for (; !q.Eof(); q.Next())
      linhas.push_back({q.FieldByName(u"codpgtomovimentoecf").AsInteger(),
                        q.FieldByName(u"formapagamento").AsString() + u' ' +
                            bv::FormatMoneyRS(q.FieldByName(u"valorpago").AsCurrency()),
                        q.FieldByName(u"dopedido").AsBoolean()});
  }
  // A line that came with the imported order is money the customer already paid: it stays.
  QStringList excluidos, mantidos;
  for (const TLinha& l : linhas) {
    if (l.doPedido)
      mantidos << l.texto;
    else if (ExcluiPagamento(l.cod, venda))
      excluidos << l.texto;
  }
  QStringList aviso;
  if (!excluidos.isEmpty()) aviso << QStringLiteral("Pagamentos Excluídos:") << excluidos;
  if (!mantidos.isEmpty())
    aviso << QStringLiteral("Pagamentos Mantidos, Recebidos Com o Pedido:") << mantidos;
  if (!aviso.isEmpty()) Aviso(aviso.join(QStringLiteral("\r\n")));
}

struct TFuncoesPagamentoPDV::TPagamentoTroca {
  std::unique_ptr<TFormaPagamento> Forma;
  std::unique_ptr<TVenda> Venda;
  TPgtoVenda Pg;
  TGravaFinanceiro Financeiro;
};

int TFuncoesPagamentoPDV::InserePagamentoTroca(int codvenda, int codformapagamento, double valor)
{
  const std::shared_ptr<TPagamentoTroca> p = PreparaPagamentoTroca(codvenda, codformapagamento, valor);
  return p ? GravaPagamentoTroca(*p) : 0;
}

std::shared_ptr<TFuncoesPagamentoPDV::TPagamentoTroca>
TFuncoesPagamentoPDV::PreparaPagamentoTroca(int codvenda, int codformapagamento, double valor)
{
  if (TController_Venda::TransmissaoTentada(codvenda)) {
    Aviso(kNfceTentada);
    return nullptr;
  }
  auto p = std::make_shared<TPagamentoTroca>();
  p->Forma = TController_FormaPagamento::Get(codformapagamento);
  const TFormaPagamento& forma = *p->Forma;
  if (forma.Codformapagamento == 0) {
    Aviso(QStringLiteral("Forma de Pagamento Não Localizada"));
    return nullptr;
  }
  if (!SemFinanceiroPendente(forma, true)) return nullptr;
  p->Venda = TController_Venda::GetVenda(codvenda);
  const TVenda& venda = *p->Venda;
  if (!ValidaClienteObrigatorio(forma, *p->Venda)) return nullptr;

  TPgtoVenda& pg = p->Pg;
  pg.Codmovimentoacumulado = venda.CodMovimentoAcumulado;
  pg.Codcaixa = venda.CodCaixa;
  pg.FormaPagamento = forma.Descricao;
  pg.Codvenda = codvenda;
  pg.Codformapagamento = codformapagamento;
  pg.Valorpago = Currency(valor).ToDouble();
  pg.Datahora = bv::Now();
  pg.Ecf = (venda.Ecf.HasValue() ? venda.Ecf.Value() : QString());
  if (Estacao().Configuracao("pdvimprimirguiacheque") && forma.Cheque) pg.Cheque = pg.Vinculado = true;
  if (g::PreparaFinanceiroPagamento) {
    try {
      p->Financeiro = g::PreparaFinanceiroPagamento(forma, *p->Venda, pg, true);
    } catch (const std::exception& e) {
      TFuncoesUteis::ExibeFalha(QStringLiteral("TFuncoesPagamentoPDV.InserePagamentoTroca"), e,
                                QStringLiteral("Erro no banco de dados"),
                                QStringLiteral("Impossível Inserir Pagamento!\r\n"));
      return nullptr;
    }
    if (!p->Financeiro) pg.Cancelado = true;
  }
  // After the receivables and cheque are asked for.
  NumeroAutorizacaoPos(forma, pg);
  return p;
}

int TFuncoesPagamentoPDV::GravaPagamentoTroca(TPagamentoTroca& preparado)
{
  TPgtoVenda& pg = preparado.Pg;
  // The line with its receivables and cheques, or nothing.
  try {
    bv::EmTransacao(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TFuncoesPagamentoPDV")), [&] {
      TController_PgtoVenda::Salvar(pg);
      if (!pg.Cancelado && preparado.Financeiro && !preparado.Financeiro(pg)) pg.Cancelado = true;
      TController_PgtoVenda::Salvar(pg);
    });
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("TFuncoesPagamentoPDV.InserePagamentoTroca"), e,
                              QStringLiteral("Erro no banco de dados"),
                              QStringLiteral("Impossível Inserir Pagamento!\r\n"));
    return 0;
  }
  return pg.Cancelado ? 0 : pg.Codpgtomovimentoecf;
}

void TFuncoesPagamentoPDV::TrocoSolidario(TVenda& venda, double troco)
{
  if (!Estacao().Configuracao("pdvtrocosolidario") || !(troco > 0)) return;
  if (!TFuncoesUteis::ExibeMensagem(QStringLiteral("Deseja Doar Para a Campanha Troco Solidário?"), TANaoSim)) return;
  QString texto = bv::FloatToStr(troco);
  if (!TFuncoesUteis::ObterCampo(QStringLiteral("Troco Solidário"), QStringLiteral("Informe Valor a Ser Doado"), texto,
                                 0, 0, tcDouble))
    return;
  const Currency doado = bv::RoundABNT(Currency(bv::StrToFloatDef(texto, 0)), 2);
  if (doado <= Currency(0)) return;
  if (doado > Currency(troco) &&
      !TFuncoesUteis::ExibeMensagem(
          QStringLiteral("Valor Para Doação é Superior ao Troco Disponível. Deseja Prosseguir?"), TASimNao))
    return;

  TOperadorDeCaixa doacao;
  doacao.Codcaixa = venda.CodCaixa;
  doacao.Codfuncionario = Estacao().Operador().Codfuncionario;
  doacao.Datahoraaberutra = bv::Now();
  doacao.Tipo = QStringLiteral("Troco Solidário");
  doacao.Motivo = QStringLiteral("Troco Solidário");
  doacao.Valoroperacao = doado.ToDouble();
  doacao.Codvenda = venda.Codvenda;
  doacao.Codmovimentoacumulado = venda.CodMovimentoAcumulado;
  QString campanha;
  if (bv::db::Field* f = Estacao().CampoConfiguracao("pdvmsgtrocosolidario"); f && !f->IsNull())
    campanha = f->AsString();
  TVenda comTexto = venda;
  TController_Venda::AcrescentaInformacaoComplementar(comTexto, campanha);
  // The movement and the sale's text together; a donation that cannot be stored is shown and does not
  // hold up the sale.
  try {
    bv::EmTransacao(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TFuncoesPagamentoPDV")), [&] {
      TController_OperadorDeCaixa::Salvar(doacao);
      TController_Venda::SetInformacaoComplementar(venda.Codvenda, comTexto.Informacaocomplementaradicional);
    });
  } catch (const std::exception& e) {
    const QString motivo = bv::ExceptionMessage(e);
    TFuncoesUteis::RegistraErro(QStringLiteral("TrocoSolidario"), motivo);
    Aviso(QStringLiteral("Impossível Gravar a Doação do Troco Solidário!\r\n") + motivo);
    return;
  }
  venda.Informacaocomplementaradicional = comTexto.Informacaocomplementaradicional;
}

// ---- Sale-level routines ----

void TFuncoesPagamentoPDV::ObservacaoVenda(TVenda& venda)
{
  QString texto = venda.Informacaocomplementaradicional;
  if (Estacao().Configuracao("pdvutilizaobservacaovendaextendida")) {
    if (!g::EditaObservacaoExtendida) {
      Aviso(QStringLiteral("Função Não Disponível!"));
      return;
    }
    if (texto.isEmpty()) {
      bv::db::Field* f = Estacao().CampoConfiguracao("pdvobservacaoextendidapadrao");
      if (f && !f->IsNull()) texto = f->AsString();
    }
    if (!g::EditaObservacaoExtendida(texto)) return;
  } else if (!TFuncoesUteis::ObterCampo(QStringLiteral("Observação Venda"), QStringLiteral("Observação"),
                                        texto)) {
    return;
  }
  venda.Informacaocomplementaradicional = texto;
  TController_Venda::SetInformacaoComplementar(venda.Codvenda, texto);
}

void TFuncoesPagamentoPDV::InformaEntregaVenda(TVenda& venda)
{
  if (TController_Venda::TransmissaoTentada(venda.Codvenda)) {
    Aviso(kNfceTentada);
    return;
  }
  // A sale imported from a delivery carries its fee in the surcharge while it is not marked for delivery;
  // the fee moves to the freight and back, so it is counted once.
  const double importada = g::TaxaEntregaImportada ? std::max(0.0, g::TaxaEntregaImportada(venda.Codvenda)) : 0.0;
  if (venda.Entrega) {
    if (TFuncoesUteis::ExibeMensagem(QStringLiteral("Já Foi Informada Taxa de Entrega Para Esta Venda! Deseja Manter "
                                                    "Estas Informações de Entrega?"),
                                     TASimNao))
      return;
    const std::unique_ptr<TVenda> atual = TController_Venda::GetVenda(venda.Codvenda);
    // The fee of an imported delivery goes back to the surcharge it came in.
    atual->DescontoAcrescimoProduto = (Currency(atual->DescontoAcrescimoProduto) + Currency(importada)).ToDouble();
    atual->Valorfrete = 0;
    atual->Entrega = false;
    atual->Entrega_Obs.clear();
    atual->Entrega_Volumes.clear();
    TController_Venda::SalvaVenda(*atual);
    venda = *atual;
    ExcluiPagamentosDaEntrega(venda);
    return; // not kept: cleared; F12 again enters a new one
  }
  if (venda.Codcliente < 1) {
    const int cliente = TPDV::SelecionaClienteVenda(venda.Codvenda);
    if (cliente > 0) venda.Codcliente = cliente;
  }
  double taxa = 0;
  if (Estacao().Configuracao("pdvtaxaentregaporbairro") && venda.Codcliente > 0 && g::TaxaBairroCliente)
    taxa = g::TaxaBairroCliente(venda.Codcliente);
  if (!(taxa > 0) && importada > 0) taxa = importada;
  if (!(taxa > 0)) taxa = Estacao().ConfiguracaoNumero("pdvtavaentrega");
  if (!g::EditaDadosEntrega) {
    Aviso(QStringLiteral("Função Não Disponível!"));
    return;
  }
  QString observacao, volumes;
  if (!g::EditaDadosEntrega(taxa, observacao, volumes)) return;
  const std::unique_ptr<TVenda> atual = TController_Venda::GetVenda(venda.Codvenda);
  atual->Valorfrete = bv::RoundABNT(Currency(std::max(0.0, taxa)), 2).ToDouble();
  atual->DescontoAcrescimoProduto = (Currency(atual->DescontoAcrescimoProduto) - Currency(importada)).ToDouble();
  atual->Entrega_Obs = observacao.trimmed();
  atual->Entrega_Volumes = volumes.trimmed();
  atual->Entrega = true;
  TController_Venda::SalvaVenda(*atual);
  venda = *atual;
}

void TFuncoesPagamentoPDV::RemoveClienteVenda(TVenda& venda)
{
  if (TController_PgtoVenda::PossuiPrazoOuCheque(venda.Codvenda) > 0) {
    Aviso(QStringLiteral("Existe Financeiro Vinculado aos Pagamentos, Favor Apagar o Pagamento Para Prosseguir."));
    return;
  }
  if (venda.Entrega) {
    Aviso(QStringLiteral("Existe Taxa de Entrega, Zerar Taxa de Entrega Para Prosseguir."));
    return;
  }
  TController_Venda::LimpaCliente(venda.Codvenda);
  venda.Codcliente = 0;
  venda.Nome.clear();
  venda.CnpjCpf.clear();
}

QString TFuncoesPagamentoPDV::TipoDescontoFechamento()
{
  if (Estacao().Configuracao("pdvdescontoautomatico")) return QStringLiteral("total");
  if (Estacao().Configuracao("descontodiretonofechamento")) return QStringLiteral("direto");
  return {};
}

bool TFuncoesPagamentoPDV::ValidaPagamentosVenda(int codvenda)
{
  return bv::RoundABNT(Currency(TController_PgtoVenda::GetTotalLiquido(codvenda)), 2) ==
         bv::RoundABNT(Currency(TController_Venda::GetValorTotalNF(codvenda)), 2);
}

bool TFuncoesPagamentoPDV::PossuiPagamentoVenda(int codvenda)
{
  return TController_PgtoVenda::PossuiPagamento(codvenda) > 0;
}

void TFuncoesPagamentoPDV::AlertaTroco(double troco)
{
  try {
    if (Estacao().Configuracao("pdvalertatroco") && troco > 0)
      Aviso(QStringLiteral("Valor Troco\rR$ ") + Valor2(troco));
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraErro(QStringLiteral("AlertaTroco"), bv::ExceptionMessage(e));
    throw;
  }
}
