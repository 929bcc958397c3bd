/*
 * Carries the decisions behind the payment screen: which forms are offered, when a payment,
 * discount or customer is accepted, and whether the sale may be closed or left. It works on the
 * one sale held in DadosPagamentoPDV() and hands storing to TFuncoesPagamentoPDV,
 * TController_Venda and TPDV. Changes are mostly followed by AtualizaVenda, which reloads that
 * sale and recomputes Recebido, Restante, Troco and Consumidor. Later checks, such as those in
 * RecebeValor, SaiDesconto and Fechar, read these stored figures instead of querying again, so
 * they must be refreshed after anything that alters payments or totals.
 */
#include "payment/road/uPagamentoRegras.h"

#include "entities/sale/Controller.CupomDeTroca.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/bvAviso.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uDadosPagamentoPDV.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "till/UPDV.h"

using bv::Aviso;
using F = TFuncoesPagamentoPDV;
namespace g = bv::pagamento::ganchos;


TVenda& TPagamentoRegras::Venda() const
{
  return *DadosPagamentoPDV().Venda;
}

QString TPagamentoRegras::Titulo() const
{
  return QStringLiteral("Pagamentos - Subtotal: R$ ") + bv::FormatFloat(QStringLiteral("#,##0.00"), Venda().Valortotalproduto);
}

QString TPagamentoRegras::ModoDesconto() const
{
  return F::TipoDescontoFechamento();
}

bool TPagamentoRegras::ObservacaoNaTela() const
{
  return estacao_->Configuracao("pdvinformaobservacaof3");
}

bool TPagamentoRegras::BairrosNaTela() const
{
  return estacao_->Configuracao("pdvtaxaentregaporbairro");
}

// The window itself comes from a hook that may be unset; the operator is then told so, while a
// station without fees by district gets no message at all.
void TPagamentoRegras::ExibeBairro()
{
  if (!BairrosNaTela()) return;
  if (g::ExibeBairro) g::ExibeBairro();
  else Aviso(QStringLiteral("Função Não Disponível!"));
}

// Puts a newly loaded sale in the shared place, so a reference taken from Venda() earlier may no
// longer be the current sale; ask for it again after this call. The totals come second because
// they are computed from the reloaded sale.
void TPagamentoRegras::AtualizaVenda()
{
  DadosPagamentoPDV().Venda = TController_Venda::GetVenda(Codvenda());
  AtualizaTotais();
  TPDV::AtualizaVendaAberta();
}

void TPagamentoRegras::AtualizaTotais()
{
  // Both sides are compared as Currency, not double, so that binary fractions leave no false
  // remainder. At most one of Restante and Troco is above zero: a total of 50.00 with 30.00
  // received gives Restante 20.00 and Troco 0; with 60.00 received it gives 0 and 10.00.
  const Currency total(Venda().Valortotalnf);
  const Currency recebido(TController_PgtoVenda::GetTotalPago(Codvenda()));
  Recebido = recebido.ToDouble();
  Restante = total - recebido > Currency(0) ? (total - recebido).ToDouble() : 0;
  Troco = recebido - total > Currency(0) ? (recebido - total).ToDouble() : 0;
  Consumidor = F::AtualizaConsumidorVenda(Codvenda());
}

std::vector<TPagamentoRegras::TForma> TPagamentoRegras::Formas() const
{
  std::vector<TForma> r;
  for (const TFormaPagamentoPDV& f : F::FormasPagamentoPDV(estacao_->Caixa().Codformapagamento, &estacao_->Conexao()))
    r.push_back({f.Codformapagamento, f.Descricao, f.Tipotratamento});
  return r;
}

// Prefers "Dinheiro" in any letter case, then the first form in the list; 0 means the list is
// empty.
int TPagamentoRegras::FormaPadrao(const std::vector<TForma>& formas)
{
  for (const auto& f : formas)
    if (f.Descricao.compare(QStringLiteral("Dinheiro"), Qt::CaseInsensitive) == 0) return f.Cod;
  return formas.empty() ? 0 : formas.front().Cod;
}

// After a stored line the selection returns to the default form. When nothing was registered the
// operator's choice is kept for another try, provided it is still in the list.
int TPagamentoRegras::FormaAposLancamento(const std::vector<TForma>& formas, int escolhida, int registrado)
{
  if (registrado <= 0)
    for (const auto& f : formas)
      if (f.Cod == escolhida) return escolhida;
  return FormaPadrao(formas);
}

const bv::EntityMeta& TPagamentoRegras::TLinha::Meta()
{
  // Binds the fields to the result columns of the payment list, so the names here must match that
  // query. The static reference means the registration is done only once.
  static const bv::EntityMeta& m = bv::entity<TLinha>("uPagamentoRegras.TPagamentoRegras::TLinha")
                                   .prop<&TLinha::Cod>("Cod", bv::campo("codpgtomovimentoecf", "codpgtomovimentoecf", ""))
                                   .prop<&TLinha::Forma>("Forma", bv::campo("descricao", "descricao", ""))
                                   .prop<&TLinha::Pago>("Pago", bv::campo("valorpago", "valorpago", ""))
                                   .prop(BV_MEMBRO(Troco))
                                   .build();
  return m;
}

std::vector<TPagamentoRegras::TLinha> TPagamentoRegras::Pagamentos() const
{
  // This query object belongs to the data module and is reused, so it is closed before its
  // connection and parameter change. The rows are copied out before the last Close, which leaves
  // the caller's list independent of it.
  bv::db::Query& q = CriaDMPagamentoPDV().QListaPagamento;
  q.Close();
  q.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TPagamentoRegras")));
  q.ParamByName(u"codvenda").SetAsInteger(Codvenda());
  q.Open();
  auto linhas = bv::LeLinhas<TLinha>(q);
  q.Close();
  return linhas;
}

// The value field starts empty only when the station asks for it and the form's treatment is
// exactly "À Vista"; the comparison is sensitive to case and accents.
bool TPagamentoRegras::PresetValorVazio(const TForma& forma) const
{
  return estacao_->Configuracao("pdvvalorrecebidovazio") && forma.TipoTratamento == QStringLiteral("À Vista");
}

bool TPagamentoRegras::EnterForma(int codforma)
{
  // A coupon that falls back goes on with form 1.
  bool segue = LancaCupomTroca(codforma);
  // The customer check runs for form 1 too, since that is the form the screen continues with, but
  // a refusal there can only leave the answer false.
  if (!AplicaClienteExclusivoForma(segue ? codforma : 1)) segue = false;
  return segue;
}

// Answers true at once for a form that takes no exchange coupon. For a coupon form it is true only
// after a coupon was found, was not yet used and was confirmed by the operator; every other way
// out, a cancelled prompt included, gives false. CupomAceito and CupomLancado are cleared first so
// that they speak of this call alone.
bool TPagamentoRegras::LancaCupomTroca(int codforma)
{
  bool segue = true;
  CupomAceito = false;
  CupomLancado = false;
  if (TController_FormaPagamento::GetTroca(codforma)) {
    segue = false;
    QString numero;
    const bool informado = TFuncoesUteis::ObterCampo(QStringLiteral("Cupom de Troca"),
                                                     QStringLiteral("Informe o Nº do Cupom de Troca:"), numero);
    // An empty number is told, never dropped without a word.
    if (informado && numero.trimmed().isEmpty()) Aviso(QStringLiteral("Nº do Cupom de Troca Não Informado!"));
    if (informado && !numero.trimmed().isEmpty()) {
      bool ok = false;
      const int cod = numero.trimmed().toInt(&ok);
      // Text that is not a whole number, or one too large for an int, is looked up as coupon 0.
      const auto cupom = TController_CupomDeTroca::Get(ok ? cod : 0);
      if (cupom->Codcupomdetroca == 0) {
        Aviso(QStringLiteral("Cupom de Troca Não Localizado!"));
      } else if (cupom->Status == StatusCupomUtilizado) {
        Aviso(QStringLiteral("Cupom de Troca Já Utilizado!"));
      } else if (TFuncoesUteis::ExibeMensagem(QStringLiteral("Descrição: ") + cupom->Descricao +
                                                  QStringLiteral("\r R$: ") +
                                                  bv::FormatFloat(QStringLiteral("#,##0.00"), cupom->ValorLiquido()),
                                              TASimNao)) {
        // A confirmed coupon without a positive net value brings no payment line, yet it still
        // counts as accepted.
        if (cupom->ValorLiquido() > 0) {
          if (Habilita) Habilita(false);
          // Enables the screen again when this block ends, also when the insertion raises. An
          // empty Habilita is allowed, hence the test here and before the first call.
          struct Libera {
            const std::function<void(bool)>& h;
            ~Libera()
            {
              if (h) h(true);
            }
          } libera{Habilita};
          // Set before the insertion, so it tells that a line was attempted, not that one was
          // stored.
          CupomLancado = true;
          F::InserePagamento(Codvenda(), codforma, cupom->ValorLiquido(), cupom->Codcupomdetroca);
        }
        segue = true;
        CupomAceito = true;
        AtualizaVenda();
      }
    }
  }
  return segue;
}

// Ties the sale to the customer a form is reserved for. False means only that this customer's
// document was refused, in which case the sale is left untouched.
bool TPagamentoRegras::AplicaClienteExclusivoForma(int codforma)
{
  if (codforma <= 0 || !TController_FormaPagamento::GetFormaExcluisivaGrupoClientes(codforma)) return true;
  bv::db::Query q(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TPagamentoRegras")));
  q.SetSQL(QStringLiteral("SELECT codcliente FROM grupoclienteformaexcluisiva WHERE codformapagamento = "
                          ":codformapagamentoselecionado"));
  q.ParamByName(u"codformapagamentoselecionado").SetAsInteger(codforma);
  q.Open();
  int cliente = 0;
  // Only a single row names a definite customer. With none or several there is nothing to choose
  // from, so the sale keeps its customer and the form is allowed.
  if (q.RecordCount() == 1) cliente = q.Fields(0).AsInteger();
  if (cliente > 0 && cliente != Venda().Codcliente) {
    if (!TPDV::RecusaDocumentoCliente(cliente).isEmpty()) return false;
    // The customer is saved before the promotions are applied again, then the total is brought up
    // to date, and only then is the sale reloaded, so that the screen shows the result of all
    // three.
    TController_Venda::SetCliente(Codvenda(), cliente);
    Venda().Codcliente = cliente;
    F::AplicaPromocoeseDescontos(Codvenda());
    TPDV::AtualizaTotalVendaAberta(Codvenda());
    AtualizaVenda();
  }
  return true;
}

// Returns the key of the stored line, or 0 when nothing was stored. A negative value is refused
// with a message, while zero or a sale already covered is passed over silently. The reload at the
// end runs in all these cases.
int TPagamentoRegras::LancaPagamento(int codforma, double valor)
{
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("  (operador digitando o valor do pagamento)"));
  int cod = 0;
  if (valor < 0) {
    Aviso(QStringLiteral("Não é Possível Pagar Valor Negativo!"));
  } else if (RecebeValor(valor)) {
    if (AplicaClienteExclusivoForma(codforma)) cod = F::InserePagamento(Codvenda(), codforma, valor);
  }
  AtualizaVenda();
  return cod;
}

// Only what was received before counts, so one line may exceed the remainder: with a total of
// 50.00 and 30.00 received, a value of 100.00 is taken and gives change of 80.00. Once 50.00 is
// received, no further value is.
bool TPagamentoRegras::RecebeValor(double valor) const
{
  return valor > 0 && Currency(Recebido) < Currency(Venda().Valortotalnf);
}

// Expects the key LancaPagamento returned; with 0 there is no stored line and so no QR code to ask
// for.
void TPagamentoRegras::ConcluiPagamento(int cod)
{
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("  Pagamento: AtualizaAposPagamento (recarrega venda + listas)"));
  if (cod > 0) {
    F::GerarQRCodeEstatico(cod);
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("  Pagamento: GerarQRCodeEstatico"));
  }
}

void TPagamentoRegras::ExcluiPagamento(int codpgtomovimentoecf)
{
  if (codpgtomovimentoecf > 0) F::ExcluiPagamento(codpgtomovimentoecf, Venda());
  AtualizaVenda();
}

void TPagamentoRegras::ExcluiTodosPagamentos()
{
  F::ExcluiTodosPagamentos(Venda());
  AtualizaVenda();
}

// A sale that came from an order is not offered the removal of all its lines at once.
bool TPagamentoRegras::OfereceExcluirTodos() const
{
  return Venda().CodPedidoVenda <= 0;
}

void TPagamentoRegras::InformaClienteVenda()
{
  const int cod = TPDV::SelecionaClienteVenda(Codvenda());
  // The selection is taken over even when it is 0. The consumer is therefore refreshed here,
  // because the full reload below runs only for a real customer.
  Venda().Codcliente = cod;
  Consumidor = F::AtualizaConsumidorVenda(Codvenda());
  if (cod > 0) {
    F::AplicaPromocoeseDescontos(Codvenda());
    TPDV::AtualizaTotalVendaAberta(Codvenda());
    AtualizaVenda();
  }
}

void TPagamentoRegras::IdentificaClienteVenda()
{
  venda_->IdentificaClienteVenda(Codvenda());
  AtualizaTotais();
}

void TPagamentoRegras::RemoveClienteVenda()
{
  F::RemoveClienteVenda(Venda());
  AtualizaTotais();
}

void TPagamentoRegras::InformaEntregaVenda()
{
  F::InformaEntregaVenda(Venda());
  AtualizaVenda();
}

void TPagamentoRegras::ObservacaoVenda()
{
  F::ObservacaoVenda(Venda());
  AtualizaTotais();
}

void TPagamentoRegras::SetObservacao(const QString& texto)
{
  // A difference in outer spaces alone does not write to the sale; when the text is stored, it
  // goes in as typed, spaces included.
  if (texto.trimmed() == Venda().Informacaocomplementaradicional.trimmed()) return;
  Venda().Informacaocomplementaradicional = texto;
  TController_Venda::SetInformacaoComplementar(Codvenda(), texto);
  AtualizaTotais();
}

// Acts only in the "direto" mode, as SaiTotal does only in "total", so the two fields never both
// set the discount. An existing payment blocks the change, and the final reload brings back the
// stored value after a refusal.
void TPagamentoRegras::SaiDesconto(double valor)
{
  if (ModoDesconto() != QStringLiteral("direto")) return;
  // Compared at two decimals, so that leaving the field without a visible change neither saves nor
  // warns.
  if (bv::RoundABNT(Currency(valor), 2) != bv::RoundABNT(Currency(Venda().DescontoAcrescimoProduto), 2)) {
    if (Recebido > 0)
      Aviso(QStringLiteral("Venda Já possui Pagamentos, Apague os Pagamentos para Calcular o Desconto"));
    else
      F::AplicaDescontoAcrescimoVenda(Venda(), valor);
  }
  AtualizaVenda();
}

void TPagamentoRegras::SaiTotal(double valor)
{
  if (ModoDesconto() != QStringLiteral("total")) return;
  const Currency digitado(valor);
  // A typed total equal to the current one first clears the sale-level value; the next test then
  // reads the sale's total again.
  if (digitado == Currency(Venda().Valortotalnf)) F::AplicaDescontoAcrescimoVenda(Venda(), 0);
  // The difference to products plus freight becomes the sale-level value, negative for a discount:
  // with products of 100.00 and freight of 10.00, a typed 105.00 gives -5.00 and a typed 112.00
  // gives 2.00.
  if (bv::RoundABNT(digitado, 2) != bv::RoundABNT(Currency(Venda().Valortotalnf), 2))
    F::AplicaDescontoAcrescimoVenda(
        Venda(), (digitado - (Currency(Venda().Valortotalproduto) + Currency(Venda().Valorfrete))).ToDouble());
  AtualizaVenda();
}

void TPagamentoRegras::ZerarDesconto()
{
  if (TController_Venda::TransmissaoTentada(Codvenda())) {
    Aviso(QStringLiteral("Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"));
    return;
  }
  F::AplicaDescontoAcrescimoVenda(Venda(), 0);
  AtualizaVenda();
}

QString TPagamentoRegras::MensagemModoDesconto() const
{
  const QString modo = ModoDesconto();
  if (modo == QStringLiteral("direto"))
    return QStringLiteral("Desconto/Acréscimo somente alterando o campo Desconto ou Acréscimo!");
  if (modo == QStringLiteral("total"))
    return QStringLiteral("Desconto ou Acréscimo Somente Alterando o Campo Valor Total!");
  return {};
}

bool TPagamentoRegras::PodeChamarDesconto()
{
  // Blocks only a sale that is fully paid. A remainder under half a cent, such as 0.004, rounds to
  // zero and counts as paid; a partly paid sale goes on to the password check.
  if (Recebido > 0 && bv::RoundABNT(Currency(Restante), 2) == Currency(0)) {
    Aviso(QStringLiteral("Venda Já possui Pagamentos, Apague os Pagamentos para Calcular o Desconto ou Acréscimo"));
    return false;
  }
  if (estacao_->Configuracao("descontoacrescimosenha") &&
      !TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Desconto / Acréscimo na Venda"), QStringLiteral("TFPagamento")))
    return false;
  return true;
}

// Runs the checks in order and stops at the first that fails, before anything is closed: the
// remainder, the payment lines, then the customer on large sales. Restante and Troco are those of
// the last AtualizaTotais.
TPagamentoRegras::TResultadoFechar TPagamentoRegras::Fechar()
{
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("(tela de pagamento aberta - tempo do operador ate clicar Finalizar)"));
  if (Restante > 0) {
    Aviso(QStringLiteral("Total Recebido Inferior ao Total!"));
    return TResultadoFechar::Restante;
  }
  if (!F::ValidaPagamentosVenda(Codvenda())) {
    Aviso(QStringLiteral("Valores de pagamento inválidos. Verifique os pagamentos e tente novamente."));
    return TResultadoFechar::Invalido;
  }
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("BitBtn1: ValidaPagamentosVenda"));
  // Reads the sale anew on each call, so the second use sees the customer just identified. The
  // value is cut, not rounded: 9999.99 passes without a customer, 10000.00 does not. A CNPJ or CPF
  // on the sale is enough even without a customer code.
  const auto semCliente = [this] {
    return TFuncoesUteis::TruncaCasasDecimais(Venda().Valortotalnf, 4) >= 10000 && Venda().Codcliente == 0 &&
           Venda().CnpjCpf.isEmpty();
  };
  if (semCliente()) {
    const QString m = QStringLiteral("Venda com Valor Igual ou Superior a R$ 10000,00 deve ser Identificado o Cliente!");
    Aviso(m);
    venda_->IdentificaClienteVenda(Codvenda());
    AtualizaVenda();
    if (semCliente()) {
      Aviso(m);
      return TResultadoFechar::SemCliente;
    }
  }
  // Kept in a local so that the donation offer, the last-sale display and the change alert all
  // work from the same amount.
  const double troco = Troco;
  F::TrocoSolidario(Venda(), troco);
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("BitBtn1: TrocoSolidario"));
  bool fechou = false;
  // Starts as this sale's own code, so that it stays valid when the closing issues no other
  // document.
  int emitida = Codvenda();
  {
    // Ended on every way out, so that a failure never leaves the window under "Processando...".
    const TCarregandoAberto carregando;
    TFuncoesUteis::MarcaDesempenho(QStringLiteral("BitBtn1: tela CARREGANDO"));
    try {
      fechou = venda_->FechaVenda(Codvenda(), false, emitida);
    } catch (const std::exception& e) {
      TFuncoesUteis::ExibeFalha(QStringLiteral("Finalizou := PDV.FechaVenda"), e,
                                QStringLiteral("Impossível Finalizar a Venda!"));
      return TResultadoFechar::Falhou;
    }
  }
  // A sale whose document was stored stays as it is; one refused before it can be paid or cancelled again.
  if (!fechou)
    return TController_Venda::TransmissaoTentada(Codvenda()) ? TResultadoFechar::Falhou : TResultadoFechar::Recusado;
  // The number of the document issued: a contingency copy's, when the sale moved to one.
  TPDV::ExibeUltimaVenda(emitida == Codvenda() ? Venda().Numeronf : TController_Venda::GetNumeroNF(emitida), troco);
  F::AlertaTroco(troco);
  return TResultadoFechar::Fechado;
}

// The order of the tests matters: a kiosk or a till without a sale in progress leaves at once, and
// a tried transmission is settled by the operator's answer before the payments are looked at. Only
// a sale without payments reaches the end, where its promotion discounts are cleared if it has
// items.
bool TPagamentoRegras::PodeSair()
{
  if (TFuncoesUteis::ModoAutoAtendimento()) return true;
  if (!TPDV::VendaEmAndamento()) return true;
  if (TController_Venda::TransmissaoTentada(Codvenda())) {
    if (!TFuncoesUteis::ExibeMensagem(
            QStringLiteral("Já houve uma tentativa de transmissão desta venda. Deseja liberar o caixa?"), TANaoSim))
      return false;
    TPDV::LiberaCaixa();
    return true;
  }
  if (F::PossuiPagamentoVenda(Codvenda())) {
    Aviso(QStringLiteral("Atenção, Para Voltar à Tela de Registro de Produtos Exclua os Pagamentos!"));
    return false;
  }
  if (F::ItensVenda(Codvenda()) > 0) TController_Venda::LimpaDescontoPromocao(Codvenda(), 0);
  return true;
}

bool TPagamentoRegras::DigitaSemFormatacao() const
{
  return estacao_->Configuracao("pdvdigitarvalorsemformatacao");
}

// Reads the digits as cents, whatever separators were typed: "5" becomes "0,05", and "R$ 1.234,56"
// becomes 123456 cents and then "1234,56". Empty text or any other leftover character raises an
// exception.
QString TPagamentoRegras::FormatarValor(const QString& texto)
{
  QString t;
  for (const QChar c : texto)
    if (c != u',' && c != u'.' && c.toUpper() != u'R' && c != u'$' && !c.isSpace()) t += c;
  bool ok = false;
  const qlonglong centavos = t.toLongLong(&ok);
  if (!ok) throw bv::Exception(QStringLiteral("'") + texto + QStringLiteral("' não é um valor válido"));
  // Currency holds ten-thousandths, so cents are multiplied by 100: 1234 cents is raw 123400, or
  // 12.34. The thousands points are removed afterwards, leaving only the decimal comma.
  QString r = bv::FormatCurr(QStringLiteral("#,0.00"), Currency::FromRaw(int64_t(centavos) * 100));
  r.remove(u'.');
  return r;
}

// Empty text is accepted as 0. On false the message was already shown and valor is not to be used.
bool TPagamentoRegras::LeValor(const QString& texto, double& valor)
{
  valor = 0;
  if (texto.trimmed().isEmpty() || bv::TryStrToFloat(texto, valor)) return true;
  Aviso(QStringLiteral("'") + texto + QStringLiteral("' não é um valor válido"));
  return false;
}

// Tells whether the character occurs anywhere in one of the names, not just at the start. Case and
// accents are ignored on both sides, so "e" and "É" both match "Crédito".
bool TPagamentoRegras::LetraDeForma(QChar c, const QStringList& nomes)
{
  const auto base = [](const QString& s) {
    QString r;
    // Decomposition splits an accented letter into its base and a mark, and the mark is dropped.
    for (QChar x : s.normalized(QString::NormalizationForm_D))
      if (x.category() != QChar::Mark_NonSpacing) r += x.toCaseFolded();
    return r;
  };
  const QString letra = base(QString(c));
  // A lone accent mark reduces to nothing, and an empty string would be found in every name.
  if (letra.isEmpty()) return false;
  for (const QString& n : nomes)
    if (base(n).contains(letra)) return true;
  return false;
}

// With unformatted typing only digits, backspace (8) and delete (127) pass, because FormatarValor
// places the comma itself. Otherwise everything but the minus sign passes here, and that sign
// needs permiteSinal.
bool TPagamentoRegras::AceitaCaractere(QChar c, bool semFormatacao, bool permiteSinal)
{
  if (c == u'-') return permiteSinal && !semFormatacao;
  if (!semFormatacao) return true;
  return c == QChar(8) || c == QChar(127) || (c >= u'0' && c <= u'9');
}
