#include "payment/receivables/uReceberPagamento.h"

#include "entities/sale/DTO.PgtoVenda.h"
#include "entities/sale/DTO.Venda.h"
#include "entities/till/Controller.ContasaReceber.h"
#include "frame/bvAviso.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "payment/receivables/bvGanchosReceber.h"
#include "payment/receivables/uGerarParcelasRegras.h"
#include "payment/records/Controller.Cheque.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"

#include <optional>
#include <vector>

using bv::Aviso;
using bv::pdv::Estacao;

namespace {

bv::db::Query& Abre(bv::db::Query& q, int32_t codcliente)
{
  q.Close();
  q.ParamByName(u"codcliente").SetAsInteger(codcliente);
  q.Open();
  return q;
}

// The customer's current row, or a new record without one.
template <typename T>
T LinhaCliente(bv::db::Query& q)
{
  return q.IsEmpty() ? T() : bv::LeLinha<T>(q);
}

// The customer's fixed day of the month for instalments (0: none), and whether it falls in the next month.
struct TLinhaDiaFixoCliente final : bv::TbvEntidade {
  BV_ENTIDADE
  int Diafixoareceber = 0;
  bool Diafixoareceberproximomes = false;
};
const bv::EntityMeta& TLinhaDiaFixoCliente::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaDiaFixoCliente>("uReceberPagamento.TLinhaDiaFixoCliente")
                                   .prop(BV_MEMBRO(Diafixoareceber))
                                   .prop(BV_MEMBRO(Diafixoareceberproximomes))
                                   .build();
  return m;
}

// What a sale on credit checks of its customer: the overdue instalments too.
struct TLinhaClientePrazo final : bv::TbvEntidade {
  BV_ENTIDADE
  bool Inativo = false, Permitirvenderaprazo = false, Verificalimitepdv = false;
  int Qtdemaberto = 0;
};
const bv::EntityMeta& TLinhaClientePrazo::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaClientePrazo>("uReceberPagamento.TLinhaClientePrazo")
                                   .prop(BV_MEMBRO(Inativo))
                                   .prop(BV_MEMBRO(Permitirvenderaprazo))
                                   .prop(BV_MEMBRO(Verificalimitepdv))
                                   .prop(BV_MEMBRO(Qtdemaberto))
                                   .build();
  return m;
}

// The customer's password for sales on credit, when it asks for one.
struct TLinhaSenhaCliente final : bv::TbvEntidade {
  BV_ENTIDADE
  bool Solicitasenhaprazo = false;
  QString Senhaprazo;
};
const bv::EntityMeta& TLinhaSenhaCliente::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaSenhaCliente>("uReceberPagamento.TLinhaSenhaCliente")
                                   .prop(BV_MEMBRO(Solicitasenhaprazo))
                                   .prop(BV_MEMBRO(Senhaprazo))
                                   .build();
  return m;
}

// The instalments of an on-account line as the operator confirmed them (the window, or its direct run), to
// be stored with the line; none when they were not confirmed.
std::optional<std::vector<TContasaReceber>> GerarParcelasContaReceber(const TFormaPagamento& forma,
                                                                      const TVenda& venda, const TPgtoVenda& pg)
{
  TFuncoesUteis::Carregando(TCInicio);
  struct Fim {
    ~Fim() { TFuncoesUteis::Carregando(TCFim); }
  } fim;
  TGerarParcelasRegras r;
  r.NumeroNF = QString::number(venda.Numeronf);
  r.Valor = Currency(pg.Valorpago);
  r.Parcelas = QString::number(forma.Parcelas);
  r.Intervalo = QString::number(forma.Intervalo);
  const TDate hoje = bv::Date();
  r.Data = TDate(hoje.Val + forma.Intervalo);
  r.DataVenda = hoje;

  bv::db::Query& q = CriaDMPagamentoPDV().QDiaParcelaCliente;
  q.Close();
  q.SetConnection(bv::ConexaoOuPadrao(nullptr, QStringLiteral("TReceberPagamento")));
  Abre(q, venda.Codcliente);
  const auto fixo = LinhaCliente<TLinhaDiaFixoCliente>(q);
  const int dia = fixo.Diafixoareceber;
  bool ok = false;
  if (dia < 1) {
    if (forma.PdvContasAReceberDireto) {
      ok = r.RodaDireto();
    } else {
      // The window's own show sets the first due date to today plus the interval.
      r.Data = TDate(hoje.Val + bv::StrToIntDef(r.Intervalo, 0));
      ok = bv::ui::GetPresenter()->MostrarJanela(r) && r.gerar;
    }
  } else {
    r.Parcelas = QStringLiteral("1");
    r.Data = TReceberPagamento::CalculaVencimentoDiaFixo(dia, fixo.Diafixoareceberproximomes, hoje);
    ok = r.RodaDireto();
  }
  if (!ok || !r.gerar) {
    Aviso(QStringLiteral("Parcela Não foi gerada"));
    return std::nullopt;
  }
  std::vector<TContasaReceber> parcelas;
  for (const TLinhaParcela& l : r.Grade) {
    Currency valor;
    TDate vencimento;
    if (!TGerarParcelasRegras::LeValor(l.Valor, valor) || !TGerarParcelasRegras::LeData(l.Data, vencimento))
      throw bv::Exception(QStringLiteral("Parcela inválida: ") + l.Parcela);
    TContasaReceber c;
    c.Codvenda = venda.Codvenda;
    c.Documento = l.Documento;
    c.Codplanoconta = forma.CodPlanodeContasCaixa;
    c.Codformapagamento = forma.Codformapagamento;
    c.Codcliente = venda.Codcliente;
    c.Dataemissao = hoje;
    c.Datavencimento = vencimento;
    c.Parcela = l.Parcela;
    c.Valor = c.Valortotal = c.Valorresto = valor.ToDouble();
    c.Situacao = QStringLiteral("0");
    c.Portador = QString();
    c.Codpedidovenda = venda.CodPedido;
    parcelas.push_back(std::move(c));
  }
  return parcelas;
}

// The cheque of a cheque line as the operator confirmed it in the window, to be stored with the line; none
// when it was not confirmed.
std::optional<TCheque> InformaDadosCheque(const TVenda& venda, const TPgtoVenda& pg)
{
  TFuncoesUteis::Carregando(TCInicio);
  struct Fim {
    ~Fim() { TFuncoesUteis::Carregando(TCFim); }
  } fim;
  TChequeRegras r;
  r.Cheque.Codvenda = venda.Codvenda;
  r.Cheque.Codcliente = venda.Codcliente;
  r.Cheque.Status = QStringLiteral("Não Compensado");
  r.Cheque.Valor = pg.Valorpago;
  r.Cheque.Tipocheque = QStringLiteral("Recebido");
  r.Valor = pg.Valorpago;
  if (!bv::ui::GetPresenter()->MostrarJanela(r) || !r.Gravado) return std::nullopt;
  return r.Cheque;
}

// The confirmed cheque appended to the payment module's cheque dataset of its sale and written, on the
// connection of the line's transaction; a field the operator left empty stays out (stored as none).
void GravaCheque(TCheque& c, bv::db::Connection* conn)
{
  bv::db::Query& q = CriaDMPagamentoPDV().TabCheque;
  q.Close();
  q.SetConnection(conn);
  q.ParamByName(u"codvenda").SetAsInteger(c.Codvenda);
  q.Open();
  q.Append();
  const auto texto = [&q](const char16_t* campo, const QString& v) {
    if (!v.isEmpty()) q.FieldByName(campo).SetAsString(v);
  };
  const auto inteiro = [&q](const char16_t* campo, int32_t v) {
    if (v != 0) q.FieldByName(campo).SetAsInteger(v);
  };
  const auto data = [&q](const char16_t* campo, TDate v) {
    if (v.Val != 0) q.FieldByName(campo).SetAsDateTime(v);
  };
  inteiro(u"codcliente", c.Codcliente);
  texto(u"bandamagnetica", c.Bandamagnetica);
  texto(u"cnpjcpfproprietario", c.Cnpjcpfproprietario);
  q.FieldByName(u"valor").SetAsFloat(c.Valor);
  data(u"dataemissao", c.Dataemissao);
  texto(u"observacoes", c.Observacoes);
  data(u"bompara", c.Bompara);
  texto(u"proprietario", c.Proprietario);
  texto(u"status", c.Status);
  q.FieldByName(u"exportado").SetAsBoolean(c.Exportado);
  texto(u"tipocheque", c.Tipocheque);
  texto(u"numerocheque", c.Numerocheque);
  inteiro(u"codvenda", c.Codvenda);
  inteiro(u"numerosequenciacheque", c.Numerosequenciacheque);
  q.FieldByName(u"marcador").SetAsBoolean(c.Marcador);
  q.FieldByName(u"devolucao").SetAsBoolean(c.Devolucao);
  inteiro(u"codpgtomovimentoecf", c.Codpgtomovimentoecf);
  q.Post();
  q.ApplyUpdatesOrDiscard();
  c.Codcheque = q.FieldByName(u"codcheque").AsInteger();
  q.Close();
}

bool Autoriza()
{
  return TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Venda a Prazo com Restrição do Cliente"), QStringLiteral("TFPagamento"));
}

} // namespace

// ---- Cheque window ----

namespace {

// A date field of the cheque: nothing typed keeps the prepared date; anything else must be a whole,
// existing date.
void LeDataCheque(const QString& Campo, const QString& Texto, TDate& Data)
{
  QString digitos = Texto;
  digitos.remove(u'/').remove(u' ').remove(u'_');
  if (digitos.isEmpty()) return;
  TDate d;
  if (!TGerarParcelasRegras::LeData(Texto, d))
    throw bv::Exception(QStringLiteral("Data Inválida em \"%1\": %2").arg(Campo, Texto.trimmed()));
  Data = d;
}

} // namespace

bool TChequeRegras::Gravar()
{
  try {
    LeDataCheque(QStringLiteral("Emissão"), Emissao, Cheque.Dataemissao);
    LeDataCheque(QStringLiteral("Bom Para"), BomPara, Cheque.Bompara);
  } catch (const std::exception& e) {
    TFuncoesUteis::ExibeFalha(QStringLiteral("TChequeRegras.Gravar"), e,
                              QStringLiteral("Erro ao gravar o cheque"));
    Gravado = false;
    return false;
  }
  Cheque.Valor = Valor;
  Cheque.Codcheque = 0;
  Gravado = true;
  return true;
}

void TChequeRegras::Cancelar()
{
  Aviso(QStringLiteral("Operação Cancelada, Informações do Cheque não foram gravadas!"));
  Gravado = false;
}

QString TChequeRegras::FiltraDocumento(const QString& Texto)
{
  return bv::OnlyDigits(Texto);
}

// ---- Receivables of a line ----

namespace {

bool ContaReceberDaForma(const TFormaPagamento& forma)
{
  return forma.Tipotratamento == QStringLiteral("À Prazo") && !forma.Cheque && !forma.Tef && forma.ContasReceber;
}

// The receivables of an on-account line, asked for; false when the line is to be cancelled. Other forms:
// nothing to do.
bool GerarContaReceber(const TFormaPagamento& forma, TVenda& venda, const TPgtoVenda& pg, bool somentecliente,
                       std::vector<TContasaReceber>& parcelas)
{
  if (!ContaReceberDaForma(forma)) return true;
  if (!TReceberPagamento::ValidaClienteFinanceiro(forma, venda, pg, somentecliente)) return false;
  auto p = GerarParcelasContaReceber(forma, venda, pg);
  if (!p) return false;
  parcelas = std::move(*p);
  return true;
}

// The cheque of a cheque line, asked for; false when the line is to be cancelled. A cheque form that needs no
// customer and every other form: nothing to do.
bool GerarCheque(const TFormaPagamento& forma, TVenda& venda, const TPgtoVenda& pg, std::optional<TCheque>& cheque)
{
  if (!forma.Cheque || forma.VendaSemCadastro) return true;
  if (!TReceberPagamento::ValidaClienteFinanceiro(forma, venda, pg, false)) return false;
  cheque = InformaDadosCheque(venda, pg);
  return cheque.has_value();
}

} // namespace

TGravaFinanceiro TReceberPagamento::PreparaFinanceiro(const TFormaPagamento& Forma, TVenda& Venda,
                                                     const TPgtoVenda& Pagamento, bool SomenteCliente)
{
  std::vector<TContasaReceber> parcelas;
  std::optional<TCheque> cheque;
  const bool prazo = ContaReceberDaForma(Forma);
  if (!GerarContaReceber(Forma, Venda, Pagamento, SomenteCliente, parcelas)) return {};
  if (!GerarCheque(Forma, Venda, Pagamento, cheque)) return {};
  // Stored with the line, once it has its key, in the line's transaction.
  return [parcelas = std::move(parcelas), cheque = std::move(cheque), prazo](TPgtoVenda& pg) mutable {
    bv::db::Connection* conn = bv::ConexaoOuPadrao(nullptr, QStringLiteral("TReceberPagamento"));
    for (TContasaReceber& c : parcelas) {
      c.Codpgtomovimentoecf = pg.Codpgtomovimentoecf;
      TController_ContasaReceber::Salvar(c, conn);
    }
    if (prazo) pg.Vinculado = pg.Prazo = true;
    if (cheque) {
      cheque->Codpgtomovimentoecf = pg.Codpgtomovimentoecf;
      GravaCheque(*cheque, conn);
      pg.Vinculado = pg.Cheque = true;
    }
    return true;
  };
}

bool TReceberPagamento::ValidaClienteFinanceiro(const TFormaPagamento& Forma, TVenda& Venda,
                                                const TPgtoVenda& Pagamento, bool SomenteCliente)
{
  if (Venda.Codcliente < 1) {
    Venda.Codcliente = std::max(0, TPDV::SelecionaClienteVenda(Venda.Codvenda));
    if (Venda.Codcliente < 1) {
      Aviso(QStringLiteral("Não é Possível Gerar Parcelas."));
      return false;
    }
  }
  if (SomenteCliente) return true;
  const auto cliente =
      LinhaCliente<TLinhaClientePrazo>(Abre(Estacao().Comando(bv::dm1sql::TComando::VerificaCliente), Venda.Codcliente));
  if (Estacao().Configuracao("utlizarpermissaovendaaprazoclientepdv") && !cliente.Permitirvenderaprazo) {
    Aviso(QStringLiteral("Não é Possível Gerar Parcelas."));
    return false;
  }
  if (!Forma.VendaComImpedimento && cliente.Inativo) {
    Estacao().TecladoMouseBloqueado() = false;
    AlertaClienteBloqueado();
    if (!Autoriza()) return false;
  }
  if (Forma.BaixarLimite && cliente.Verificalimitepdv) {
    if (Currency(SaldoCreditoCliente(Venda.Codcliente)) < Currency(Pagamento.Valorpago)) {
      Estacao().TecladoMouseBloqueado() = false;
      AlertaClienteComPendencia();
      if (!Autoriza()) return false;
    }
  }
  if (!ValidaSenhaCliente(Venda.Codcliente)) return false;
  const int emAtraso = cliente.Qtdemaberto;
  if (Estacao().Configuracao("pdv_senhaadm_clientecrematraso") && emAtraso >= 1 && !Autoriza()) return false;
  return true;
}

bool TReceberPagamento::ValidaSenhaCliente(int32_t Codcliente)
{
  if (Codcliente <= 0) return true;
  const auto s =
      LinhaCliente<TLinhaSenhaCliente>(Abre(Estacao().Comando(bv::dm1sql::TComando::ValidaSenhaCliente), Codcliente));
  if (!s.Solicitasenhaprazo) return true;
  const QString senha = s.Senhaprazo;
  if (senha.isEmpty()) return true;
  QString digitada;
  if (!TFuncoesUteis::ObterCampo(QStringLiteral("Liberação Cliente"),
                                 QStringLiteral("Informe a Senha Para Liberar a Operação"), digitada, 0, 0,
                                 bv::ui::tcSenha))
    return false;
  if (digitada.trimmed() == senha) return true;
  Aviso(QStringLiteral("Senha Inválida!"));
  return false;
}

TDate TReceberPagamento::CalculaVencimentoDiaFixo(int Dia, bool ProximoMes, TDate Hoje)
{
  const QDate hoje = bv::ToQDate(Hoje);
  const QDate proximo = hoje.addMonths(1); // the day lowered to the month's last day when it is shorter
  const QDate inicioProximo(proximo.year(), proximo.month(), 1);
  if (Dia > inicioProximo.daysInMonth())
    return TDate(bv::FromQDate(QDate(proximo.year(), proximo.month(), inicioProximo.daysInMonth())));
  if (ProximoMes) return TDate(bv::FromQDate(QDate(proximo.year(), proximo.month(), Dia)));
  if (Dia == hoje.day()) return TDate(Hoje.Val + 1);
  // The next time the day comes: this month when it is still ahead (and the month has it), else next month.
  if (Dia > hoje.day() && Dia <= hoje.daysInMonth()) return TDate(bv::FromQDate(QDate(hoje.year(), hoje.month(), Dia)));
  return TDate(bv::FromQDate(QDate(proximo.year(), proximo.month(), std::max(1, Dia))));
}

double TReceberPagamento::SaldoCreditoCliente(int32_t Codcliente)
{
  return TPDV::SaldoCreditoCliente(Codcliente);
}

void TReceberPagamento::AlertaClienteBloqueado()
{
  const bv::db::Field* f = Estacao().CampoConfiguracao("pdvalertaclientebloqueado");
  if (f && !f->AsString().trimmed().isEmpty()) Aviso(f->AsString());
}

void TReceberPagamento::AlertaClienteComPendencia()
{
  const bv::db::Field* f = Estacao().CampoConfiguracao("pdvalertaclientecompendencia");
  if (f && !f->AsString().trimmed().isEmpty()) Aviso(f->AsString());
}
