/*
 * Builds the movement document for the dashboard from a PDV sale, a delivery or a table's order.
 * Each MontaPayload function loads its record with lines and payments, raises an exception when
 * the main record isn't found, and settles CNPJ, IMEI, status and integration key. It then fills
 * the header before the items and payments, because these fall back on the header's IMEI and
 * employee. Lookups of tills, devices and names catch exceptions and answer 0 or a substitute
 * text, so such a gap doesn't stop the document. The caller owns the document returned.
 */
#include "dashboard/uDashboardPayloads.h"

#include "dashboard/uDashboardJson.h"
#include "entities/company/Controller.Dispositivos.h"
#include "entities/company/Controller.Emitente.h"
#include "entities/company/Controller.Funcionario.h"
#include "entities/config/Controller.Configuracao2.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/nfce/DTO.NFce.h"
#include "entities/order/Controller.Entrega.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/DTO.Entrega.h"
#include "entities/order/DTO.Mesa.h"
#include "entities/order/DTO.PagamentoParcial.h"
#include "entities/order/DTO.Pedido.h"
#include "entities/order/DTO.ProdutoEntrega.h"
#include "entities/order/DTO.ProdutoPedido.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.PgtoVenda.h"
#include "entities/sale/DTO.ProdutoVenda.h"
#include "entities/sale/DTO.Venda.h"
#include "entities/till/Controller.Caixa.h"
#include "entities/till/DTO.MovimentoAcumulado.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesDocumentos.h"
#include "persistence/bvDAO.h"
#include "platform/db/Query.h"
#include "platform/rtl/AsciiCaixa.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"

#include <QHash>

namespace bv::dashboard {

// The form in which statuses, types and operations are compared. The plain == and contains tests
// further down rely on it, since they are case-sensitive and don't trim.
QString NormalizaTexto(const QString& s)
{
  return MaiusculasAscii(s).trimmed();
}

// Zero and negative codes mean "none" in the source records and become null: 7 stays 7, 0 turns
// into null.
Nullable<int32_t> InteiroOuNulo(int32_t n)
{
  return n > 0 ? Nullable<int32_t>(n) : Nullable<int32_t>();
}

// A date value of 0 or less counts as not set and becomes null, so an unset date doesn't travel as
// a real day.
Nullable<TDateTime> DataOuNula(double d)
{
  return d > 0 ? Nullable<TDateTime>(TDateTime(d)) : Nullable<TDateTime>();
}

// Unlike InteiroOuNulo this always yields a text: a missing code is written as "0", never as an
// empty string.
QString InteiroParaTexto(int32_t n)
{
  return n > 0 ? QString::number(n) : QStringLiteral("0");
}

namespace {

// The pointer leads into DM1, which keeps the ownership. It is null while DM1 doesn't exist and
// for a name other than these two.
db::Query* DataSetDoDM1(const QString& nome)
{
  if (!DM1) return nullptr;
  if (nome == QLatin1String("QFuncionario")) return &DM1->QFuncionario;
  if (nome == QLatin1String("QCaixa")) return &DM1->QCaixa;
  return nullptr;
}

int32_t LerInteiroDataSetDM1(const QString& nome, const char* campo)
{
  db::Query* q = DataSetDoDM1(nome);
  // The order matters: the query must exist, be open and have a row before a field is looked up.
  // Each miss gives 0, which the callers treat as "none".
  if (!q || !q->Active() || q->IsEmpty()) return 0;
  db::Field* f = q->FindField(campo);
  if (!f || f->IsNull()) return 0;
  return f->AsInteger();
}

bool Igual(const QString& a, std::initializer_list<const char*> opcoes)
{
  // The options are decoded as UTF-8 because some of them hold accented letters.
  for (const char* o : opcoes)
    if (a.compare(QString::fromUtf8(o), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString Aparado(const Nullable<QString>& s)
{
  return s.GetValueOrDefault().trimmed();
}

} // namespace

// Takes the code from the current row of the employee query. 0 stands for nobody logged in as well
// as for a failed read, so callers test for > 0.
int32_t CodigoOperadorLogado()
{
  try {
    return LerInteiroDataSetDM1(QStringLiteral("QFuncionario"), "codfuncionario");
  } catch (...) {
    return 0;
  }
}

// A name only completes the document, so an invalid code or a failed lookup gives an empty text
// instead of an exception.
QString NomeFuncionario(int32_t cod)
{
  if (cod <= 0) return {};
  try {
    return TController_Funcionario::GetNome(cod).trimmed();
  } catch (...) {
    return {};
  }
}

QString NomeOperadorLogado()
{
  return NomeFuncionario(CodigoOperadorLogado());
}

// Asks the open till query first and the configuration second. A failure in the first is swallowed
// so that the second still gets its turn; only when both fail does the result become 0.
int32_t CodigoCaixaAtual()
{
  try {
    const int32_t c = LerInteiroDataSetDM1(QStringLiteral("QCaixa"), "codcaixa");
    if (c > 0) return c;
  } catch (...) {
  }
  try {
    return TController_Configuracao2::AppCodCaixa();
  } catch (...) {
    return 0;
  }
}

QString ImeiDoCaixa(int32_t codcaixa)
{
  QString imei;
  if (codcaixa > 0) {
    try {
      imei = TController_Dispositivos::GetImeiTerminalRecebimento(codcaixa).trimmed();
    } catch (...) {
      imei.clear();
    }
  }
  if (!imei.isEmpty()) return imei;
  // The result is never empty, because it becomes a part of the integration key. Till 3 without a
  // registered device gives "CAIXA3", and no till at all gives "SEM_IMEI".
  return codcaixa <= 0 ? QStringLiteral("SEM_IMEI") : QStringLiteral("CAIXA") + QString::number(codcaixa);
}

QString CnpjEmitenteDashboard()
{
  try {
    return LimpaDocumento(TController_Emitente::GetCnpjCpf());
  } catch (...) {
    return {};
  }
}

// Takes the first run of digits in a free text: "3x" gives 3, "PARC 2/10" gives 2. A text without
// digits gives 0, and so does a number too large for 32 bits, since toInt then reports failure.
int32_t PrimeiroNumero(const QString& s)
{
  int i = 0;
  while (i < s.size() && !(s[i] >= '0' && s[i] <= '9')) ++i;
  int j = i;
  while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
  if (i == j) return 0;
  bool ok = false;
  const int32_t n = s.mid(i, j - i).toInt(&ok);
  return ok ? n : 0;
}

// Brings the known statuses to one spelling, whatever their case, padding or missing accent: "
// contingencia " becomes "Contingência". An unknown status passes through trimmed but otherwise
// unchanged, and a blank one gives an empty text, which StatusMovimentoVenda takes as "no status".
QString NormalizaStatusDfe(const QString& s)
{
  const QString u = NormalizaTexto(s);
  if (u.isEmpty()) return {};
  if (Igual(u, {"FECHADO"})) return QStringLiteral("Fechado");
  if (Igual(u, {"CONTINGÊNCIA", "CONTINGENCIA"})) return QStringLiteral("Contingência");
  if (Igual(u, {"TRANSMITIDA"})) return QStringLiteral("Transmitida");
  if (Igual(u, {"CANCELADA"})) return QStringLiteral("Cancelada");
  if (Igual(u, {"CANCELADO"})) return QStringLiteral("Cancelado");
  if (Igual(u, {"CONTINGÊNCIA INUT.", "CONTINGENCIA INUT."})) return QStringLiteral("Contingência Inut.");
  if (Igual(u, {"INUTILIZADA"})) return QStringLiteral("Inutilizada");
  return s.trimmed();
}

// A voided number range ("Inutilizada", "Contingência Inut.") counts as cancelled too. The status
// is normalised here, so raw and already normalised texts both work.
bool StatusDfeCancelado(const QString& s)
{
  return Igual(NormalizaTexto(NormalizaStatusDfe(s)),
               {"CANCELADA", "CANCELADO", "CONTINGÊNCIA INUT.", "CONTINGENCIA INUT.", "INUTILIZADA"});
}

// Every cancelled status is also a closed one, so Fechado is true whenever Cancelado is. Open or
// unknown statuses give false.
bool StatusDfeFechado(const QString& s)
{
  return Igual(NormalizaTexto(NormalizaStatusDfe(s)), {"FECHADO", "CONTINGÊNCIA", "CONTINGENCIA", "TRANSMITIDA"}) ||
         StatusDfeCancelado(s);
}

QString ParteChaveIntegracao(const QString& s, const QString& padrao)
{
  QString r = s.trimmed();
  // The colon separates the parts of an integration key, so one inside a part would shift the
  // parts after it: "A:1" becomes "A-1".
  r.replace(':', '-');
  return r.isEmpty() ? padrao : r;
}

// Joins a date column and a separate time text into one value. A missing date gives 0, which the
// callers read as "no date", even when the time is filled.
double CombinaDataHora(double d, const QString& hora)
{
  if (d <= 0) return 0;
  // The time as the program reads one typed in the locale: "h:n", "h:n:s" or "h:n:s.zzz".
  TDateTime h;
  // An unreadable or blank time leaves the date as it came, including a time of day it may already
  // hold.
  if (!TryStrToTime(hora, h)) return d;
  // The whole part is the day and the fraction the time, so 45000.75 with "06:00" gives 45000.25.
  // Without floor the two times would be added together.
  return std::floor(d) + h.Val;
}

QString DataIsoComFuso(double d)
{
  const QDateTime dt = ToQDateTime(d);
  const int offset = dt.offsetFromUtc();
  QString r = dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  if (offset == 0) return r + 'Z';
  // The sign is written apart, so the minutes are taken from the absolute offset: -10800 seconds
  // give 180 minutes and the suffix "-03:00". An offset of zero has already left as "Z".
  const int m = std::abs(offset) / 60;
  return r + (offset < 0 ? '-' : '+') + QStringLiteral("%1:%2").arg(m / 60, 2, 10, QChar('0')).arg(m % 60, 2, 10, QChar('0'));
}

// ---- Sale

namespace {

struct TContextoVenda {
  const TVenda& v;
  const TNFce* nfce; // none when the lookup failed
  QString operacao;
};

// The till's registered number comes first; without a till, after a failed lookup or for a blank
// number the sale's Ecf is used instead. The result may still be empty, which is why the
// integration key has its own substitute.
QString NumeroCaixaVenda(const TVenda& v)
{
  QString n;
  if (v.CodCaixa > 0) {
    try {
      n = TController_Caixa::GetNumeroCaixa(v.CodCaixa).trimmed();
    } catch (...) {
      n.clear();
    }
  }
  return n.isEmpty() ? Aparado(v.Ecf) : n;
}

QString EcfVenda(const TVenda& v)
{
  return Aparado(v.Ecf);
}

// The first payment that names a device decides, as it tells where the sale was paid. Only when
// none does is the device derived from the till, so the result isn't empty.
QString ImeiVenda(const TVenda& v, const TObjectList<TPgtoVenda>& pgtos)
{
  for (const auto& p : pgtos)
    if (!p->Imei.trimmed().isEmpty()) return p->Imei.trimmed();
  return ImeiDoCaixa(v.CodCaixa);
}

// Goes from the most specific source to the least: the sale's own operator, the employee of its
// accumulated movement, the operator logged in now, and finally the seller. The seller's code is
// returned unchecked and may be 0, which the header stores as null.
int32_t CodigoOperadorVenda(const TVenda& v)
{
  if (v.CodOperador > 0) return v.CodOperador;
  if (v.CodMovimentoAcumulado > 0) {
    auto dao = NewDAO<TMovimentoAcumulado>();
    dao->Campos({&TMovimentoAcumulado::Codmovimentoacumulado, &TMovimentoAcumulado::Codfuncionario,
                 &TMovimentoAcumulado::Nome})
        .AddWhere(&TMovimentoAcumulado::Codmovimentoacumulado, v.CodMovimentoAcumulado)
        .Find(1);
    if (auto t = dao->First(); t && t->Codfuncionario > 0) return t->Codfuncionario;
  }
  if (const int32_t c = CodigoOperadorLogado(); c > 0) return c;
  return v.Codvendedor;
}

// The name of the sale's operator, the one CodigoOperadorVenda found.
QString NomeOperadorVenda(int32_t Operador)
{
  return NomeFuncionario(Operador);
}

// Never returns an empty text: a sale without a named client goes out as "Consumidor Final".
QString NomeClienteVenda(const TVenda& v)
{
  if (!v.Cli_RazaoSocialNome.trimmed().isEmpty()) return v.Cli_RazaoSocialNome.trimmed();
  if (!v.Nome.trimmed().isEmpty()) return v.Nome.trimmed();
  return QStringLiteral("Consumidor Final");
}

// Gives 0 or less when the sale has no order. The header then holds null in Cod_pedido and "0" in
// Cod_movimento_servidor.
int32_t CodigoPedidoVenda(const TVenda& v)
{
  return v.CodPedidoVenda > 0 ? v.CodPedidoVenda : v.CodPedido;
}

double TrocoPagamentos(const TObjectList<TPgtoVenda>& pgtos)
{
  double t = 0;
  // A payment cancelled in either way, in the program or at the POS, gives no change. Payments of
  // 50 with change 5 and a cancelled one with change 3 make 5.
  for (const auto& p : pgtos)
    if (!p->Cancelado && !p->CanceladoPos) t += p->Troco;
  return t;
}

// Uses the issue date and time, or the departure ones when no issue date is set. 0 means that
// neither exists; the key then carries "SEM_DATA" and Data_abertura stays null.
double DataAberturaVenda(const TVenda& v)
{
  const double a = CombinaDataHora(v.Dataemisao, v.Horaemissao);
  if (a > 0) return a;
  return CombinaDataHora(v.Datasaida.GetValueOrDefault(), v.Horasaida.GetValueOrDefault());
}

// Prefers the receipt time of the fiscal document, then its contingency time, then the opening.
// Because the last resort is the present moment, the result is always a usable date, but in that
// case it differs from one call to the next.
double DataFechamentoVenda(const TVenda& v, const TNFce* nfce)
{
  if (nfce && nfce->Dhrecibo.Val > 0) return nfce->Dhrecibo;
  if (nfce && nfce->Cont_dhcont.Val > 0) return nfce->Cont_dhcont;
  if (const double a = DataAberturaVenda(v); a > 0) return a;
  return Now();
}

// The fiscal document's own status outranks the one kept on the sale, and the sale's Situacao is
// used only when both are blank.
QString StatusDocumentoVenda(const TVenda& v, const TNFce* nfce)
{
  if (nfce && !nfce->Status.trimmed().isEmpty()) return nfce->Status.trimmed();
  if (!v.Dfe_Status.trimmed().isEmpty()) return v.Dfe_Status.trimmed();
  return v.Situacao.trimmed();
}

// The recorded status decides whenever there is one; the requested operation counts only when all
// of them are blank. Without any status, "CANCELAMENTO" gives "Cancelado", a contingency sale
// "Contingência", and everything else "Fechado".
QString StatusMovimentoVenda(const TVenda& v, const TNFce* nfce, const QString& operacao)
{
  const QString s = NormalizaStatusDfe(StatusDocumentoVenda(v, nfce));
  if (!s.isEmpty()) return s;
  if (NormalizaTexto(operacao) == QLatin1String("CANCELAMENTO")) return QStringLiteral("Cancelado");
  if (v.VendaEmContigencia) return QStringLiteral("Contingência");
  return QStringLiteral("Fechado");
}

// Identifies the sale across repeated documents. Operation and status stay out of the key, so
// closing and cancelling a sale yield the same one as long as CNPJ, IMEI and the other parts don't
// change. Changing the layout would give sales already queued a different key.
QString ChaveIntegracaoVendaPdv(const TVenda& v, const QString& cnpj, const QString& imei)
{
  if (!v.Dashboard_uuid.trimmed().isEmpty())
    return QStringLiteral("%1:%2:PDV:%3").arg(cnpj, imei, ParteChaveIntegracao(v.Dashboard_uuid, QStringLiteral("SEM_UUID")));
  // Without a uuid the sale is told apart by till, opening time, accumulated movement and daily
  // sequence, as in "...:PDV:2:20240131101500:15:7". The missing parts get fixed words, so the
  // number of parts stays the same.
  const QString caixa = ParteChaveIntegracao(NumeroCaixaVenda(v), QStringLiteral("SEM_CAIXA"));
  const double a = DataAberturaVenda(v);
  const QString data = a > 0 ? ToQDateTime(a).toString(QStringLiteral("yyyyMMddHHmmss")) : QStringLiteral("SEM_DATA");
  return QStringLiteral("%1:%2:PDV:%3:%4:%5:%6")
      .arg(cnpj, imei, caixa, data, QString::number(v.CodMovimentoAcumulado), QString::number(v.SequenciaDiaria));
}

QString ExtrasVendaPdv(const TVenda& v, const TNFce* nfce, const QString& tipo, const QString& numeroCaixa,
                       const QString& ecf)
{
  TExtrasJson e;
  e.Texto("tipo_documento_final", tipo)
      .Texto("numero_caixa", numeroCaixa)
      .Texto("ecf", ecf)
      .Texto("dashboard_uuid", v.Dashboard_uuid)
      .Inteiro("codpedido", v.CodPedido)
      .Inteiro("codpedidovenda", v.CodPedidoVenda)
      .Inteiro("codoperador", v.CodOperador)
      .Inteiro("numeronf", v.Numeronf)
      .Inteiro("numeronfmodelo0", v.NumeroNfModelo0.GetValueOrDefault())
      .Texto("modelo", v.Modelo)
      .Texto("serie", v.serie)
      .Texto("dfe_status", v.Dfe_Status)
      .Logico("contingencia", v.VendaEmContigencia)
      .Numero("valor_frete", v.Valorfrete)
      .Numero("valor_seguro", v.Valorseguro)
      .Texto("pagopor", v.Pagopor)
      .Texto("presenca_comprador", v.Presencacomprador)
      .Logico("troco_solidario", v.TrocoSolidario)
      .Texto("cliente_documento", v.CnpjCpf)
      .Texto("informacao_fisco", v.Informacaocomplementarfisco)
      .Texto("justificativa_cancelamento", v.JustificativaCancelamento);
  // The nfce_ keys appear only when the row was found, so a reader of the extras must cope with
  // their absence.
  if (nfce) {
    e.Texto("nfce_status", nfce->Status)
        .Texto("nfce_cstat", nfce->Cstat)
        .Texto("nfce_xmotivo", nfce->Xmotivo)
        .Texto("nfce_chave", nfce->Chnfe)
        .Texto("nfce_protocolo", nfce->Nprot);
  }
  return e.Json();
}

// Nullable source fields are written as 0 or an empty text, so each key is present for every item.
QString ExtrasItemVenda(const TProdutoVenda& p)
{
  return TExtrasJson()
      .Inteiro("codprodutovenda", p.CodProdutoVenda)
      .Inteiro("nitemnfe", p.nItemNfe)
      .Inteiro("codbaixar", p.CodBaixar)
      .Numero("quantidadebaixar", p.QuantidadeBaixar)
      .Inteiro("sequenciaapp", p.Sequenciaapp.GetValueOrDefault())
      .Inteiro("sequenciapedido", p.SequenciaPedido)
      .Inteiro("sequenciaentrega", p.SequenciaEntrega)
      .Texto("imei", p.Imei.GetValueOrDefault())
      .Json();
}

QString ExtrasPagamentoVenda(const TPgtoVenda& p)
{
  TExtrasJson e;
  e.Inteiro("codpgtomovimentoecf", p.Codpgtomovimentoecf)
      .Texto("ecf", p.Ecf)
      .Inteiro("codcaixa", p.Codcaixa)
      .Texto("status", p.Status)
      .Logico("prazo", p.Prazo)
      .Logico("cheque", p.Cheque)
      .Logico("guiacheque", p.Guiacheque)
      .Logico("cartaopos", p.Cartaopos)
      .Logico("pixpsp", p.PixPsp)
      .Texto("pay_tipo", p.pay_tipo)
      .Texto("pay_cnpj", p.pay_cnpj)
      .Texto("pay_cartao", p.pay_cartao)
      .Texto("pay_atk", p.pay_atk)
      .Texto("pay_aid", p.pay_aid)
      .Texto("pay_ns", p.pay_ns)
      .Texto("pay_operacao", p.pay_operacao)
      .Texto("pix_psp", p.pix_psp)
      .Texto("pix_chave", p.pix_chave)
      .Texto("pix_pagador", p.pix_pagador)
      .Texto("pix_pagador_documento", p.pix_pagador_documento)
      .Texto("pix_endtoendid", p.pix_endtoendid)
      .Texto("pix_txid", p.pix_txid)
      .Texto("respostasipag", p.RespostaSipag)
      .Logico("canceladopos", p.CanceladoPos);
  // The key is left out when the POS cancellation has no date, rather than written with an empty
  // value.
  if (p.CanceladoPos_Data.GetValueOrDefault().Val > 0)
    e.Texto("canceladopos_data", DataIsoComFuso(p.CanceladoPos_Data.Value()));
  return e.Json();
}

// One payment row of a sale; the movement gives what the row lacks (and its cancellation).
void MapeiaPagamentoVenda(const TPgtoVenda& p, const TDashboardMovimento& m, TDashboardMovimentoPayload& payload)
{
  auto g = std::make_unique<TDashboardMovimentoPgto>();
  // The row's own code serves as the sequence, so it identifies the payment but doesn't count 1,
  // 2, 3 within the sale.
  g->Sequencia = p.Codpgtomovimentoecf;
  g->Cod_forma_pagamento = p.Codformapagamento;
  g->Descricao_forma_pagamento = !p.FormaPagamento.trimmed().isEmpty()      ? p.FormaPagamento.trimmed()
                                 : !p.NomePagamentoNfce.trimmed().isEmpty() ? p.NomePagamentoNfce.trimmed()
                                                                             : QString();
  g->Valor_pago = p.Valorpago;
  g->Troco = p.Troco;
  g->Data_pagamento = DataOuNula(p.Datahora);
  // Cancelling the sale cancels its payments in the document as well, even when the payment rows
  // carry no mark of their own.
  g->Cancelado = m.Cancelado.GetValueOrDefault() || p.Cancelado || p.CanceladoPos;
  g->Imei = p.Imei.trimmed().isEmpty() ? m.Imei : p.Imei.trimmed();
  // The header's employee goes first, so that header, items and payments agree. The logged-in
  // operator only fills a gap, and with neither the field stays null.
  if (m.Cod_funcionario.GetValueOrDefault() > 0)
    g->Cod_funcionario = m.Cod_funcionario;
  else if (const int32_t c = CodigoOperadorLogado(); c > 0)
    g->Cod_funcionario = c;
  if (!m.Funcionario.trimmed().isEmpty())
    g->Funcionario = m.Funcionario;
  else
    g->Funcionario = NomeOperadorLogado().trimmed();
  g->Nome_pagador = p.pix_pagador;
  // The value from the card terminal is preferred, and the row's own Nsu fills in when that one is
  // blank.
  g->Nsu = p.pay_nsu.trimmed().isEmpty() ? p.Nsu : p.pay_nsu;
  g->Bandeira = p.pay_bandeira;
  g->Tipo_operacao = p.Pay_tipo_operacao.trimmed().isEmpty() ? p.pay_operacao : p.Pay_tipo_operacao;
  g->Documento_vinculado = p.pay_documentovinculado;
  g->Tef = p.Tef;
  // The instalments arrive as text: "3x" gives 3, while a blank text gives 0 and thus null.
  g->Numero_parcela = InteiroOuNulo(PrimeiroNumero(p.pay_parcelas));
  g->Extras = ExtrasPagamentoVenda(p);
  payload.Pagamentos.Add(std::move(g));
}

} // namespace

// Derives the shared values first, then fills header, items and payments in that order. The
// lookups run anew on each call, so the document shows the sale as it stands now and not as it was
// when the operation took place.
std::unique_ptr<TDashboardMovimentoPayload> MontaPayloadVendaPdv(int32_t CodVenda, const QString& Operacao,
                                                                 const QString& Tipo)
{
  auto payload = std::make_unique<TDashboardMovimentoPayload>();
  auto venda = TController_Venda::GetVenda(CodVenda);
  if (!venda || venda->Codvenda < 1) throw Exception(QStringLiteral("Venda PDV nao localizada para dashboard"));
  const TVenda& v = *venda;
  auto itens = TController_ProdutoVenda::GetProdutos(CodVenda, true);
  auto pgtos = TController_PgtoVenda::GetPagamentos(CodVenda, true);
  std::unique_ptr<TNFce> nfceRow;
  // A failed lookup of the fiscal document is treated like a sale without one: status and closing
  // time then come from the sale itself.
  try {
    nfceRow = TController_NFce::GetNFce(CodVenda);
  } catch (...) {
    nfceRow.reset();
  }
  // A borrowed pointer, null without a row; nfceRow must outlive every use of it.
  const TNFce* nfce = nfceRow.get();

  const QString cnpj = CnpjEmitenteDashboard();
  const QString imei = ImeiVenda(v, *pgtos);
  const QString numeroCaixa = NumeroCaixaVenda(v);
  const QString ecf = EcfVenda(v);
  QString tipo = NormalizaTexto(Tipo);
  if (tipo.isEmpty()) tipo = QStringLiteral("PDV");
  const QString status = StatusMovimentoVenda(v, nfce, Operacao);
  // Derived from the final status and not from Operacao, so the header's Cancelado, Fechado and
  // Status_movimento can't contradict each other.
  const bool cancelado = StatusDfeCancelado(status);
  const int32_t operador = CodigoOperadorVenda(v);
  const QString nomeOperador = NomeOperadorVenda(operador);
  const double abertura = DataAberturaVenda(v);
  const double fechamento = DataFechamentoVenda(v, nfce);
  const QString chave = ChaveIntegracaoVendaPdv(v, cnpj, imei);

  // A reference into the payload. Calling CriarObjetos on the payload from here on would free the
  // movement and leave m dangling.
  TDashboardMovimento& m = *payload->Movimento;
  m.Chave_integracao = chave;
  m.Origem = QStringLiteral("PDV");
  m.Operacao = NormalizaTexto(Operacao);
  m.Tipo = tipo;
  m.Status_movimento = status;
  m.Cnpj_emitente = cnpj;
  m.Imei = imei;
  m.Cod_movimento_app = InteiroOuNulo(v.Codvenda);
  m.Cod_movimento_acumulado = InteiroOuNulo(v.CodMovimentoAcumulado);
  m.Cod_caixa = InteiroOuNulo(v.CodCaixa);
  m.Ecf = ecf;
  m.Cod_funcionario = InteiroOuNulo(operador);
  m.Funcionario = nomeOperador;
  m.Cod_cliente = InteiroOuNulo(v.Codcliente);
  m.Cliente = NomeClienteVenda(v);
  m.Cod_movimento_local = InteiroParaTexto(v.Codvenda);
  m.Cod_movimento_servidor = InteiroParaTexto(CodigoPedidoVenda(v));
  m.Cod_venda = InteiroOuNulo(v.Codvenda);
  m.Cod_pedido = InteiroOuNulo(CodigoPedidoVenda(v));
  m.Sequencia = InteiroOuNulo(v.SequenciaDiaria);
  m.Data_abertura = DataOuNula(abertura);
  m.Data_fechamento = DataOuNula(fechamento);
  // The closing time doubles as the cancellation time; for a sale that isn't cancelled the field
  // stays null.
  if (cancelado) m.Data_cancelamento = DataOuNula(fechamento);
  m.Data_snapshot = DataOuNula(Now());
  m.Total_produtos = v.Valortotalproduto;
  m.Taxa_entrega = v.Valorfrete;
  m.Acrescimo = v.AcrescimoTotal();
  m.Desconto = v.DescontoTotal();
  m.Total_geral = v.Valortotalnf;
  m.Troco = TrocoPagamentos(*pgtos);
  m.Cancelado = cancelado;
  m.Fechado = StatusDfeFechado(status);
  // A cancelled sale shows its reason here; without a reason, or when not cancelled, the
  // additional information is shown.
  m.Observacoes = cancelado && !v.JustificativaCancelamento.trimmed().isEmpty() ? v.JustificativaCancelamento
                                                                                 : v.Informacaocomplementaradicional;
  m.Extras = ExtrasVendaPdv(v, nfce, tipo, numeroCaixa, ecf);

  for (const auto& p : *itens) {
    auto i = std::make_unique<TDashboardMovimentoItem>();
    i->Sequencia = p->Sequencia;
    i->Cod_produto = p->Codproduto;
    i->Cod_grupo = InteiroOuNulo(p->Codgrupo);
    i->Grupo = p->Grupo.trimmed();
    i->Descricao = p->Descricao;
    i->Quantidade = p->Quantidade;
    i->Valor_unitario = p->UnitarioNFE();
    i->Valor_total = p->TotalNFE();
    i->Desconto = p->DescontoTotal();
    i->Acrescimo = p->AcrescimoTotal();
    i->Observacao = p->InfAdProd;
    // An item is cancelled with its whole sale or on its own through StatusAtualizado. Cancelado
    // and Situacao are both set from this one value, so they always agree.
    const bool c = cancelado || p->StatusAtualizado;
    i->Cancelado = c;
    i->Situacao = c ? QStringLiteral("CANCELADO") : QStringLiteral("ATIVO");
    i->Cod_funcionario = m.Cod_funcionario;
    i->Funcionario = m.Funcionario;
    i->Imei = Aparado(p->Imei).isEmpty() ? m.Imei : Aparado(p->Imei);
    i->Unidade = p->UnidadeMedidaVenda;
    i->Extras = ExtrasItemVenda(*p);
    payload->Itens.Add(std::move(i));
  }
  // Must follow the header, from which each payment takes cancellation, IMEI and employee.
  for (const auto& p : *pgtos) MapeiaPagamentoVenda(*p, m, *payload);
  return payload;
}

// ---- Deliveries and tables

namespace {

// The items of an order's lines. A line that adds to another (Sequenciaacrescimo) is no item of its own:
// its total, unless cancelled, is its item's Acrescimo. completa maps what differs between the kinds of
// order.
template <class TLinhas, class FCancelada, class FCompleta>
void MapeiaLinhasPedido(const TLinhas& linhas, const TDashboardMovimento& m,
                        TDashboardMovimentoPayload& payload, FCancelada cancelada, FCompleta completa)
{
  // Additions are summed in a pass of their own, because a line may stand before or after the item
  // it adds to. Two lines pointing at item 1 with totals 2.00 and 3.50 give it an Acrescimo of
  // 5.50; a cancelled third line isn't counted.
  QHash<int32_t, double> acrescimos;
  for (const auto& l : linhas)
    if (l->Sequenciaacrescimo >= 1 && !cancelada(*l)) acrescimos[l->Sequenciaacrescimo] += l->Valortotal;
  for (const auto& l : linhas) {
    if (l->Sequenciaacrescimo >= 1) continue;
    auto i = std::make_unique<TDashboardMovimentoItem>();
    i->Sequencia = l->Sequencia;
    i->Cod_produto = l->Codproduto;
    i->Cod_grupo = InteiroOuNulo(l->Codgrupo);
    i->Grupo = l->Grupo.trimmed();
    i->Descricao = l->Descricao;
    i->Quantidade = l->Quantidade;
    i->Valor_unitario = l->Valorunitario;
    i->Valor_total = l->Valortotal;
    // Matches additions to items by Sequencia; an item without additions gets 0.0 and not null.
    i->Acrescimo = acrescimos.value(l->Sequencia, 0.0);
    i->Observacao = l->Observacoes;
    i->Cancelado = cancelada(*l);
    i->Imei = l->Imei.trimmed().isEmpty() ? m.Imei : l->Imei.trimmed();
    // Runs after the common fields are set, so it can read and replace them; the table's callback
    // needs the Acrescimo computed above.
    completa(*l, *i);
    payload.Itens.Add(std::move(i));
  }
}

QString ExtrasPagamentoParcial(const TPagamentoParcial& p)
{
  return TExtrasJson()
      .Inteiro("codpagamentoparcial", p.Codpagamentoparcial)
      .Inteiro("codapp", p.Codapp)
      .Inteiro("codmovimentoapp", p.Codmovimentoapp)
      .Inteiro("sequenciaapp", p.Sequenciaapp)
      .Texto("pay_tipo", p.Pay_tipo)
      .Texto("pay_cnpj", p.Pay_cnpj)
      .Texto("pay_cartao", p.Pay_cartao)
      .Texto("pay_atk", p.Pay_atk)
      .Texto("pix_psp", p.Pix_psp)
      .Texto("pix_chave", p.Pix_chave)
      .Texto("pix_pagador", p.Pix_pagador)
      .Texto("pix_pagador_documento", p.Pix_pagador_documento)
      .Texto("pix_endtoendid", p.Pix_endtoendid)
      .Texto("pix_txid", p.Pix_txid)
      .Json();
}

// Serves deliveries and tables alike. Unlike a sale's payment, it puts the logged-in operator
// before the header's employee and takes the cancellation from the payment row alone.
void MapeiaPagamentoParcial(const TPagamentoParcial& p, const TDashboardMovimento& m, TDashboardMovimentoPayload& d)
{
  auto g = std::make_unique<TDashboardMovimentoPgto>();
  g->Sequencia = p.Codpagamentoparcial;
  g->Cod_forma_pagamento = p.Codformapagamento;
  g->Descricao_forma_pagamento = p.Descformapgto.trimmed();
  g->Valor_pago = p.Valorpago;
  g->Troco = p.Troco;
  g->Data_pagamento = DataOuNula(p.Datahorainsercao);
  g->Cancelado = p.Cancelado;
  g->Imei = p.Imei.trimmed().isEmpty() ? m.Imei : p.Imei.trimmed();
  const int32_t op = CodigoOperadorLogado();
  g->Cod_funcionario = op > 0 ? Nullable<int32_t>(op) : m.Cod_funcionario;
  const QString nome = NomeOperadorLogado();
  g->Funcionario = !nome.isEmpty() ? nome : m.Funcionario;
  g->Nome_pagador = p.Nomepagador;
  g->Nsu = p.Pay_nsu;
  g->Bandeira = p.Pay_bandeira;
  g->Tipo_operacao = p.Pay_tipo_operacao;
  g->Documento_vinculado = p.Pay_DocumentoVinculado;
  g->Tef = p.Tef;
  g->Numero_parcela = InteiroOuNulo(PrimeiroNumero(p.Pay_parcelas));
  g->Extras = ExtrasPagamentoParcial(p);
  d.Pagamentos.Add(std::move(g));
}

// The flags outrank the Tipo text, and a ticket outranks a ficha: a record with both IngressoApp
// and Ficha set is "INGRESSO". Whatever matches nothing becomes "BALCAO", so the type, a part of
// the integration key, is never empty.
QString TipoEntrega(const TEntrega& e)
{
  if (e.IngressoApp) return QStringLiteral("INGRESSO");
  if (e.Ficha || e.Fichaapp) return QStringLiteral("FICHA");
  if (NormalizaTexto(e.Tipo) == QLatin1String("ENTREGA")) return QStringLiteral("ENTREGA");
  return QStringLiteral("BALCAO");
}

bool EntregaCancelada(const TEntrega& e)
{
  return Igual(NormalizaTexto(e.Status), {"CANCELADA", "CANCELADO"});
}

bool TipoFichaOuIngresso(const QString& tipo)
{
  return Igual(NormalizaTexto(tipo), {"FICHA", "INGRESSO"});
}

// A ficha or ticket counts as closed from the start, whatever its status or Fechada flag says.
// Cancelled deliveries are closed too.
bool EntregaFechada(const TEntrega& e, const QString& tipo)
{
  return EntregaCancelada(e) || e.Fechada || TipoFichaOuIngresso(tipo) ||
         Igual(NormalizaTexto(e.Status), {"FECHADA", "FECHADO"});
}

bool ItemPedidoCancelado(const TProdutoPedido& p)
{
  // Matches on a part of the word, so "Cancelado", "CANCELADA" and longer texts containing them
  // all count.
  return NormalizaTexto(p.Situacao).contains(QLatin1String("CANCEL"));
}

// The pointers are read only during the call and must not be null. The text found is returned as
// stored, with its surrounding blanks; only the test trims.
QString PrimeiroNaoVazio(std::initializer_list<const QString*> textos)
{
  for (const QString* t : textos)
    if (!t->trimmed().isEmpty()) return *t;
  return {};
}

QString StatusMovimentoEntrega(const TEntrega& e, const QString& tipo)
{
  // Cancellation must be tested first, as EntregaFechada is also true for a cancelled delivery and
  // would report it as "FECHADA".
  if (EntregaCancelada(e)) return QStringLiteral("CANCELADA");
  if (EntregaFechada(e, tipo)) return QStringLiteral("FECHADA");
  const QString status = NormalizaTexto(e.Status);
  return status.isEmpty() ? QStringLiteral("ABERTA") : status;
}

// Searches the delivery, then its lines, then its payments, and stops at the first device found.
// The till's device or its substitute comes last, so the result is never empty.
QString ImeiEntrega(const TEntrega& e, const TListaProdutoEntrega& linhas, const TListaPagamentoParcial& pgtos)
{
  QString imei = e.Imei.trimmed();
  for (auto it = linhas.begin(); imei.isEmpty() && it != linhas.end(); ++it) imei = (*it)->Imei.trimmed();
  for (auto it = pgtos.begin(); imei.isEmpty() && it != pgtos.end(); ++it) imei = (*it)->Imei.trimmed();
  return imei.isEmpty() ? ImeiDoCaixa(e.Codcaixa) : imei;
}

// The type is a part of the key, so a delivery whose flags or Tipo change gets a different key.
// Delivery 58 without an app order ends in ":ENTREGA:0:58".
QString ChaveIntegracaoEntrega(const TEntrega& e, const QString& cnpj, const QString& imei, const QString& tipo)
{
  return QStringLiteral("%1:%2:%3:%4:%5").arg(cnpj, imei, tipo, QString::number(e.Codpedidoapp),
                                              QString::number(e.Codentrega));
}

QString ExtrasEntrega(const TEntrega& e)
{
  return TExtrasJson()
      .Inteiro("codentrega", e.Codentrega)
      .Inteiro("codpedidoapp", e.Codpedidoapp)
      .Inteiro("codmovimentoapp", e.Codmovimentoapp)
      .Logico("ficha", e.Ficha)
      .Logico("fichaapp", e.Fichaapp)
      .Logico("ingressoapp", e.IngressoApp)
      .Texto("entregador", e.Entregador.GetValueOrDefault())
      .Texto("endereco", e.Endereco.GetValueOrDefault())
      .Json();
}

QString ExtrasItemEntrega(const TProdutoEntrega& l)
{
  return TExtrasJson()
      .Inteiro("codapp", l.Codapp)
      .Inteiro("codpedidoapp", l.Codpedidoapp)
      .Inteiro("sequenciaapp", l.Sequenciaapp)
      .Inteiro("sequenciaacrescimo", l.Sequenciaacrescimo)
      .Inteiro("qtdficha", l.QtdFicha.GetValueOrDefault())
      .Texto("statusentrega", l.StatusEntrega)
      .Json();
}

// Cancelled outranks closed, so an order with both flags is reported as "CANCELADA".
QString StatusPedidoMesa(const TPedido& o)
{
  if (o.Cancelado) return QStringLiteral("CANCELADA");
  return o.Fechado ? QStringLiteral("FECHADA") : QStringLiteral("ABERTA");
}

// The first payment that names a till decides. Without one, the till now in use at this program is
// taken, so an unpaid order can show different tills when sent from different places.
int32_t CodigoCaixaPagamentos(const TListaPagamentoParcial& pgtos)
{
  for (const auto& p : pgtos)
    if (p->Codcaixa > 0) return p->Codcaixa;
  return CodigoCaixaAtual();
}

// Payments are searched before the lines, the reverse of ImeiEntrega, so the device that received
// money wins over one that placed an order.
QString ImeiPedidoMesa(const TListaPagamentoParcial& pgtos, const TListaProdutoPedido& linhas, int32_t codcaixa)
{
  QString imei;
  for (auto it = pgtos.begin(); imei.isEmpty() && it != pgtos.end(); ++it) imei = (*it)->Imei.trimmed();
  for (auto it = linhas.begin(); imei.isEmpty() && it != linhas.end(); ++it) imei = (*it)->Imei.trimmed();
  return imei.isEmpty() ? ImeiDoCaixa(codcaixa) : imei;
}

// The order's code identifies the movement, not the table's, so successive orders at one table
// have separate keys.
QString ChaveIntegracaoMesa(const QString& cnpj, const QString& imei, int32_t CodPedido)
{
  return QStringLiteral("%1:%2:MESA:%3").arg(cnpj, imei, QString::number(CodPedido));
}

// Where table and order both hold a client's name, phone or number of people, the table's value
// wins and the order's fills the gaps.
QString ExtrasMesa(const TMesa& t, const TPedido& o)
{
  return TExtrasJson()
      .Inteiro("codmesa", t.Codmesa)
      .Texto("nome_mesa", t.Nome)
      .Texto("status_mesa", t.Status)
      .Logico("fecharmesa", t.Fecharmesa)
      .Texto("nome_mesa_cliente", !t.Nomecliente.trimmed().isEmpty() ? t.Nomecliente : o.NomeMesaCliente)
      .Texto("nome_cliente2", !t.NomeCliente2.trimmed().isEmpty() ? t.NomeCliente2 : o.NomeCliente2)
      .Texto("telefone_cliente", !t.TelefoneCliente.trimmed().isEmpty() ? t.TelefoneCliente : o.TelefoneCliente)
      .Inteiro("numpessoas", t.Numpessoas > 0 ? t.Numpessoas : o.Numpessoas)
      .Inteiro("qtdrodizio", o.QtdRodizio)
      .Texto("localizacao", o.Localizacao)
      .Json();
}

QString ExtrasItemMesa(const TProdutoPedido& l)
{
  TExtrasJson x;
  x.Inteiro("sequenciaapp", l.Sequenciaapp)
      .Inteiro("sequenciaacrescimo", l.Sequenciaacrescimo)
      .Texto("referencia", l.Referencia)
      .Texto("prioridade", l.Prioridade)
      .Inteiro("codmesaorigem", l.Codmesaorigem)
      .Texto("motivocancelamento", l.MotivoCancelamento);
  // In this format "mm" is the month and "nn" the minutes, giving for example "31/01/2024 10:15".
  // An unset time leaves the key out.
  if (l.Datahorainsercao.Val > 0)
    x.Texto("datahorainsercao", FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), l.Datahorainsercao));
  return x.Json();
}

} // namespace

// Follows the same steps as the sale, but the type is found before anything else: IMEI apart, key,
// status and closed flag all depend on it.
std::unique_ptr<TDashboardMovimentoPayload> MontaPayloadEntrega(int32_t CodEntrega, const QString& Operacao)
{
  auto payload = std::make_unique<TDashboardMovimentoPayload>();
  auto entrega = TController_Entrega::GetEntrega(CodEntrega);
  if (!entrega || entrega->Codentrega < 1) throw Exception(QStringLiteral("Entrega nao localizada para dashboard"));
  const TEntrega& e = *entrega;
  auto linhas = TController_Entrega::GetProdutos(CodEntrega, true, true);
  auto pgtos = TController_Entrega::GetPagamentos(CodEntrega, true);

  const QString cnpj = CnpjEmitenteDashboard();
  const QString tipo = TipoEntrega(e);
  const QString imei = ImeiEntrega(e, *linhas, *pgtos);
  const QString chave = ChaveIntegracaoEntrega(e, cnpj, imei, tipo);
  const QString status = StatusMovimentoEntrega(e, tipo);
  const bool cancelada = EntregaCancelada(e);
  const bool fechada = EntregaFechada(e, tipo);

  TDashboardMovimento& m = *payload->Movimento;
  m.Chave_integracao = chave;
  m.Origem = tipo;
  m.Operacao = NormalizaTexto(Operacao);
  m.Tipo = tipo;
  m.Status_movimento = status;
  m.Cnpj_emitente = cnpj;
  m.Imei = imei;
  m.Cod_movimento_app = e.Codpedidoapp;
  m.Cod_movimento_acumulado = InteiroOuNulo(e.Codmovimentoacumulado);
  m.Cod_caixa = InteiroOuNulo(e.Codcaixa);
  m.Cod_funcionario = InteiroOuNulo(e.CodFuncionario);
  m.Funcionario = e.Funcionario;
  m.Cod_cliente = InteiroOuNulo(e.Codcliente);
  m.Cliente = e.Cliente.GetValueOrDefault();
  m.Cod_movimento_local = InteiroParaTexto(e.Codpedidoapp);
  m.Cod_movimento_servidor = InteiroParaTexto(e.Codentrega);
  m.Cod_venda = InteiroOuNulo(e.CodVenda);
  m.Sequencia = e.Sequencia;
  m.Data_abertura = DataOuNula(e.Datahorasolicitacao);
  m.Data_fechamento = DataOuNula(e.Datahorafechamento);
  // A cancelled delivery uses its closing time as the cancellation time; if that is unset, the
  // field stays null.
  if (cancelada) m.Data_cancelamento = DataOuNula(e.Datahorafechamento);
  m.Data_snapshot = DataOuNula(Now());
  m.Total_produtos = e.Totalprodutos;
  m.Taxa_entrega = e.Taxaentrega;
  // The delivery fee is included here and also stands alone in Taxa_entrega, so the two must not
  // be added up. A surcharge of 2 with a fee of 5 gives Acrescimo 7 and Taxa_entrega 5.
  m.Acrescimo = e.AcrescimoEntrega + e.Taxaentrega;
  m.Desconto = e.DescontoEntrega;
  m.Total_geral = e.Taxatotalgeral;
  m.Troco = e.Troco;
  m.Cancelado = cancelada;
  m.Fechado = fechada;
  m.Observacoes = e.Observacoes;
  m.Extras = ExtrasEntrega(e);

  MapeiaLinhasPedido(
      *linhas, m, *payload, [](const auto& l) { return l.Cancelado; },
      [&m](const auto& l, TDashboardMovimentoItem& i) {
        // Delivery lines supply no discount to the document; the header's Desconto carries the
        // whole of it.
        i.Desconto = 0.0;
        // Holds the line's delivery status, so a cancelled item is recognised by Cancelado and not
        // by this text.
        i.Situacao = l.StatusEntrega;
        i.Cod_funcionario = m.Cod_funcionario;
        i.Funcionario = m.Funcionario;
        i.Extras = ExtrasItemEntrega(l);
      });
  for (const auto& p : *pgtos) MapeiaPagamentoParcial(*p, m, *payload);
  return payload;
}

// The order is required, the table record is not. Only the order's absence raises an exception,
// since totals, dates, status and key come from it.
std::unique_ptr<TDashboardMovimentoPayload> MontaPayloadMesa(int32_t CodMesa, int32_t CodPedido,
                                                             const QString& Operacao)
{
  auto payload = std::make_unique<TDashboardMovimentoPayload>();
  auto mesa = TController_Mesa::GetMesa(CodMesa);
  // When the table isn't found, a bare record with the code as its name takes its place. Its other
  // fields keep their defaults, so the fallbacks to the order's values apply below.
  if (!mesa || mesa->Codmesa <= 0) {
    mesa = std::make_unique<TMesa>();
    mesa->Codmesa = CodMesa;
    mesa->Nome = QString::number(CodMesa);
  }
  const TMesa& t = *mesa;
  auto pedido = TController_Mesa::GetPedido(CodPedido);
  if (!pedido || pedido->CodPedido < 1)
    throw Exception(QStringLiteral("Pedido da mesa nao localizado para dashboard"));
  const TPedido& o = *pedido;
  auto linhas = TController_Mesa::GetProdutos(CodPedido, true, true);
  auto pgtos = TController_Mesa::GetPagamentos(CodPedido, true);

  // Found before the IMEI, which falls back on this till when no payment or line names a device.
  const int32_t codcaixa = CodigoCaixaPagamentos(*pgtos);
  const QString cnpj = CnpjEmitenteDashboard();
  const QString imei = ImeiPedidoMesa(*pgtos, *linhas, codcaixa);
  const QString chave = ChaveIntegracaoMesa(cnpj, imei, CodPedido);

  TDashboardMovimento& m = *payload->Movimento;
  m.Chave_integracao = chave;
  m.Origem = QStringLiteral("MESA");
  m.Operacao = NormalizaTexto(Operacao);
  m.Tipo = QStringLiteral("MESA");
  m.Status_movimento = StatusPedidoMesa(o);
  m.Cnpj_emitente = cnpj;
  m.Imei = imei;
  // The order's accumulated movement is read from its first payment. The test keeps [0] off an
  // empty list; an order without payments leaves the field null.
  if (!pgtos->isEmpty()) m.Cod_movimento_acumulado = InteiroOuNulo((*pgtos)[0].Codmovimentoacumulado);
  m.Cod_caixa = InteiroOuNulo(codcaixa);
  m.Cod_funcionario = t.CodVendedor >= 1 ? InteiroOuNulo(t.CodVendedor) : InteiroOuNulo(o.Codvendedor);
  m.Funcionario = t.Garcom.trimmed();
  m.Cod_cliente = InteiroOuNulo(o.CodCliente);
  // The first filled name wins, in the order of this list. NomeMesaCliente is tried last and may
  // itself be blank, so the client can stay empty.
  m.Cliente = PrimeiroNaoVazio({&o.RazaoSocialNome, &t.NomeCliente2, &o.NomeCliente2, &t.Nomecliente});
  if (m.Cliente.isEmpty()) m.Cliente = o.NomeMesaCliente;
  m.Cod_movimento_local = InteiroParaTexto(o.CodPedido);
  // For a table both the local and the server code are the order's code.
  m.Cod_movimento_servidor = InteiroParaTexto(o.CodPedido);
  m.Cod_venda = InteiroOuNulo(o.CodVenda);
  m.Cod_mesa = o.Codmesa >= 1 ? InteiroOuNulo(o.Codmesa) : InteiroOuNulo(CodMesa);
  m.Cod_pedido = InteiroOuNulo(o.CodPedido);
  m.Data_abertura = DataOuNula(o.Datahoraabertura);
  m.Data_fechamento = DataOuNula(o.Datahorafechamento);
  if (o.Cancelado) m.Data_cancelamento = DataOuNula(o.Datahorafechamento);
  m.Data_snapshot = DataOuNula(Now());
  m.Total_produtos = o.Valortotalproduto;
  m.Taxa_entrega = 0.0;
  m.Acrescimo = o.Acrescimo;
  m.Desconto = o.Descontopedido;
  m.Total_geral = o.Valortotalnf;
  m.Troco = o.Troco;
  m.Cancelado = o.Cancelado;
  m.Fechado = o.Fechado || o.Cancelado;
  // A cancelled order shows its reason; in all other cases, a missing reason included, the
  // location goes here.
  m.Observacoes = o.Cancelado && !o.MotivoCancelamentoPedido.trimmed().isEmpty() ? o.MotivoCancelamentoPedido
                                                                                 : o.Localizacao;
  m.Extras = ExtrasMesa(t, o);

  MapeiaLinhasPedido(
      *linhas, m, *payload, [](const auto& l) { return ItemPedidoCancelado(l); },
      [&m](const auto& l, TDashboardMovimentoItem& i) {
        i.Desconto = l.Desconto;
        // At this point i.Acrescimo holds the sum of the addition lines, so the line's own
        // surcharge is added to it and not put in its place: 1.00 plus 5.50 gives 6.50.
        i.Acrescimo = l.Acrescimo + i.Acrescimo;
        i.Situacao = l.Situacao;
        // Each line may have its own waiter; code and name fall back on the header's separately.
        i.Cod_funcionario = l.Codvendedor >= 1 ? InteiroOuNulo(l.Codvendedor) : m.Cod_funcionario;
        i.Funcionario = !l.Garcon.trimmed().isEmpty() ? l.Garcon.trimmed() : m.Funcionario;
        i.Extras = ExtrasItemMesa(l);
      });
  for (const auto& p : *pgtos) MapeiaPagamentoParcial(*p, m, *payload);
  return payload;
}

} // namespace bv::dashboard
