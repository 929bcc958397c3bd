#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "frame/uFuncoesDocumentos.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uPrefixoGS1.h"
#include "persistence/ZLibFramework.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/BrPercentual.h"
#include "platform/xml/KitValidador.h"

#include <QDate>
#include <QTimeZone>
#include <utility>

using namespace kit;

TCSOSNIcms TFuncoesUteis::StrToCSOSN(const QString& CSOSN)
{
  static const std::pair<const char*, TCSOSNIcms> tabela[] = {
      {"101", csosn101}, {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202},
      {"203", csosn203}, {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {"900", csosn900}};
  for (const auto& [texto, v] : tabela)
    if (CSOSN == QLatin1String(texto)) return v;
  return csosnVazio;
}

TCSTIcms TFuncoesUteis::StrToCSTICMS(const QString& CST)
{
  static const std::pair<const char*, TCSTIcms> tabela[] = {
      {"00", cst00}, {"02", cst02}, {"10", cst10}, {"15", cst15}, {"20", cst20},
      {"30", cst30}, {"40", cst40}, {"41", cst41}, {"50", cst50}, {"51", cst51},
      {"53", cst53}, {"60", cst60}, {"61", cst61}, {"70", cst70}, {"90", cst90}};
  const QString codigo = CST.mid(1, 3);
  for (const auto& [texto, v] : tabela)
    if (codigo == QLatin1String(texto)) return v;
  return cst00;
}

TpcnFormaPagamento TFuncoesUteis::StrToFormaPagamentoNFCe(const QString& Nome)
{
  static const std::pair<const char16_t*, TpcnFormaPagamento> tabela[] = {
      {u"Dinheiro", fpDinheiro},
      {u"Cheque", fpCheque},
      {u"Cartão de Crédito", fpCartaoCredito},
      {u"Cartão de Débito", fpCartaoDebito},
      {u"Cartão da Loja (Private Label)", fpCreditoLoja},
      {u"Vale Alimentação", fpValeAlimentacao},
      {u"Vale Refeição", fpValeRefeicao},
      {u"Vale Presente", fpValePresente},
      {u"Vale Combustível", fpValeCombustivel},
      {u"Duplicata Mercantil", fpDuplicataMercantil},
      {u"Boleto Bancário", fpBoletoBancario},
      {u"Depósito Bancário", fpDepositoBancario},
      {u"Pagamento Instantâneo (PIX) - Dinâmico", fpPagamentoInstantaneo},
      {u"Transferência bancária, Carteira Digital", fpTransfBancario},
      {u"Programa de fidelidade, Cashback, Crédito Virtual", fpProgramaFidelidade},
      {u"Outros", fpOutro},
      {u"Pagamento Instantâneo (PIX) - Estático", fpPagamentoInstantaneoEstatico},
      {u"Crédito em Loja", fpCreditoEmLojaPorDevolucao},
      {u"Pagamento Eletrônico não Informado - falha de hardware do sistema emissor", fpFalhaHardware}};
  if (Nome.toUpper() == QStringLiteral("SEM PAGAMENTO")) return fpSemPagamento;
  for (const auto& [texto, v] : tabela)
    if (Nome == QStringView(texto)) return v;
  return fpOutro;
}

QString TFuncoesUteis::FloatParaTextoPonto(double Valor)
{
  QString t = bv::FloatToStr(Valor);
  const qsizetype i = t.indexOf(u',');
  if (i >= 0) t[i] = u'.';
  return t;
}

double TFuncoesUteis::CalculaPercentual(double Valor, double Percentual)
{
  return bv::CalculaPercentual(Valor, Percentual);
}

double TFuncoesUteis::TruncaCasasDecimais(double Valor, int Casas)
{
  const QString t = bv::FloatToStr(Valor);
  const qsizetype virgula = t.indexOf(u',');
  if (virgula < 0) return Valor;
  const QString cortado = Casas > 0 ? t.left(virgula + 1 + Casas) : t.left(virgula);
  return bv::StrToFloat(cortado);
}

QString TFuncoesUteis::RemoveMascara(const QString& Texto)
{
  QString r;
  r.reserve(Texto.size());
  for (QChar c : Texto)
    if (c != u'.' && c != u'-' && c != u'/' && c != u' ') r += c;
  return r;
}

QString TFuncoesUteis::FormataTelefone(const QString& Telefone)
{
  const QString d = SomenteNumeros(Telefone);
  switch (d.size()) {
  case 8: return QStringLiteral("(  )") + d.left(4) + u'-' + d.right(4);
  case 9: return QStringLiteral("(  )") + d.left(5) + u'-' + d.right(4);
  case 10: return u'(' + d.left(2) + u')' + d.mid(2, 4) + u'-' + d.right(4);
  case 11: return u'(' + d.left(2) + u')' + d.mid(2, 5) + u'-' + d.right(4);
  default: return {};
  }
}

void TFuncoesUteis::AplicaMascaraTelefone(bv::db::Field& Campo)
{
  const auto estado = Campo.DataSet().State();
  if (estado == bv::db::dsEdit || estado == bv::db::dsInsert) Campo.SetAsString(FormataTelefone(Campo.AsString()));
}

bool TFuncoesUteis::ValidaGTIN(const QString& Codigo)
{
  const QString c = Codigo.trimmed();
  if (!(c.size() == 8 || c.size() == 12 || c.size() == 13 || c.size() == 14)) return false;
  // The prefix is read from the code as given: a code written with separators is refused, since the
  // document's cEAN, which takes a code that passes here, holds digits only.
  return TKitValidador::ValidarGTIN(c).isEmpty() && PrefixoGS1Valido(c);
}

bool TFuncoesUteis::ValidaData(const QString& Data)
{
  const QChar sep = u'/';
  if (Data == QStringLiteral("  /  /    ")) return false;
  QString d = Data;
  d.remove(sep);
  QString montada;
  if (d.size() == 6) {
    // A two-digit year is read in the 1900s.
    montada = d.left(2) + sep + d.mid(2, 2) + sep + QStringLiteral("19") + d.mid(4, 2);
  } else if (d.size() == 8) {
    montada = d.left(2) + sep + d.mid(2, 2) + sep + d.mid(4, 4);
  } else {
    return false;
  }
  if (montada == QStringLiteral("  /  /    ")) return false;
  const QDate data = QDate::fromString(montada, QStringLiteral("dd/MM/yyyy"));
  return data.isValid() && data.toString(QStringLiteral("dd/MM/yyyy")) == montada;
}

QTime TFuncoesUteis::StrToHora(const QString& Hora)
{
  return StrToHora(Hora, QTime::currentTime());
}

QTime TFuncoesUteis::StrToHora(const QString& Hora, const QTime& Agora)
{
  if (Hora.trimmed().isEmpty() || Hora == QStringLiteral("  :  :  ") || Hora == QStringLiteral("  :  "))
    return Agora;
  QString t = Hora;
  if (t.size() == 5) t += QStringLiteral(":59");
  // As the time format reads it: one or two digits a field, the seconds may be left out.
  t = t.trimmed();
  for (const QString& formato : {QStringLiteral("H:m:s"), QStringLiteral("H:m")}) {
    const QTime h = QTime::fromString(t, formato);
    if (h.isValid()) return h;
  }
  return Agora;
}

QDateTime TFuncoesUteis::AjustaHora(const QDateTime& DataHora, const QString& Hora)
{
  const QTime h = StrToHora(Hora);
  QDateTime r(DataHora.date(), QTime(h.hour(), h.minute(), h.second()), DataHora.timeZone());
  if (!r.isValid()) throw bv::Exception(QStringLiteral("Hora inválida: ") + Hora);
  return r;
}

int32_t TFuncoesUteis::GeraIdTransacao(const QDateTime& Momento)
{
  const QTime t = Momento.time();
  return Momento.date().dayOfYear() * 1000000 + t.hour() * 10000 + t.minute() * 100 + t.second();
}

int32_t TFuncoesUteis::GeraIdTransacao() { return GeraIdTransacao(QDateTime::currentDateTime()); }

QString TFuncoesUteis::CompactaGZipBase64(const QString& Texto)
{
  return bv::NewZLibBase64()
      ->Compress()
      ->GZip()
      ->SetLevel(bv::TZLibCompressionLevelType::Max)
      ->CompressText(Texto)
      ->ResultText();
}
