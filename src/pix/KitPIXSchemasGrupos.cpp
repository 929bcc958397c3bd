/*
 * Implements the embedded groups: calendars, payer and receiver data, paging and charge-list
 * parameters. Values set by the program are normalised and checked in the setters, which raise
 * EKitPixException before storing anything, while values from JSON go straight into the fields.
 * Zero, empty text and the "none" enum entry stand for an absent value, and the Clear and IsEmpty
 * methods depend on that convention. A new field therefore has to be considered in Clear, IsEmpty,
 * the write and the read of its class.
 */
#include "pix/KitPIXSchemasGrupos.h"

#include "platform/xml/KitValidador.h"

namespace kit::pix {

namespace {

// Keeps ASCII letters and digits and upper-cases them, so "12.abc-3" becomes "12ABC3". The ranges
// are compared by code unit because QChar's own letter and digit tests would also let in accented
// letters and the digits of other scripts.
QString LetrasEDigitos(const QString& v)
{
  QString r;
  for (QChar c : v) {
    const char16_t u = c.unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) r += c.toUpper();
  }
  return r;
}

} // namespace

QString PIXDocumentoChecado(const QString& v, bool cnpj)
{
  const QString d = LetrasEDigitos(v);
  // Input with nothing left after stripping, such as "--", returns empty without a check; this is
  // how a setter clears the document.
  if (d.isEmpty()) return d;
  const QString erro = cnpj ? TKitValidador::ValidarCNPJ(d) : TKitValidador::ValidarCPF(d);
  // Raised before the caller assigns, so the stored document stays as it was.
  if (!erro.isEmpty()) throw EKitPixException(erro);
  return d;
}

// ---- charge calendar

void TKitPIXCalendarioCobBase::Clear()
{
  // IsEmpty tests Val against 0, so a default TDateTime is what "no date" looks like in these
  // groups.
  criacao = apresentacao = dataDeVencimento = TDateTime();
  criacao_Bias = apresentacao_Bias = 0;
  expiracao = 0;
}

bool TKitPIXCalendarioCobBase::IsEmpty() const
{
  // A bias without its date still makes the calendar non-empty, which is why Clear resets the
  // biases along with the dates.
  return criacao.Val == 0 && apresentacao.Val == 0 && dataDeVencimento.Val == 0 && criacao_Bias == 0 &&
         apresentacao_Bias == 0 && expiracao == 0;
}

void TKitPIXCalendarioCobBase::DoWriteToJSon(TKitJson& o) const
{
  // The two moments go out together with their bias; the due date below goes out as a date without
  // time or zone.
  EscreveDataHoraZonada(o, QStringLiteral("criacao"), criacao, criacao_Bias);
  EscreveDataHoraZonada(o, QStringLiteral("apresentacao"), apresentacao, apresentacao_Bias);
  EscreveData(o, QStringLiteral("dataDeVencimento"), dataDeVencimento);
  EscreveInteiro(o, QStringLiteral("expiracao"), expiracao);
}

void TKitPIXCalendarioCobBase::DoReadFromJSon(const TKitJson& o)
{
  LeDataHoraZonada(o, QStringLiteral("criacao"), criacao, criacao_Bias);
  LeDataHoraZonada(o, QStringLiteral("apresentacao"), apresentacao, apresentacao_Bias);
  dataDeVencimento = LeDataHoraSimples(o, QStringLiteral("dataDeVencimento"));
  // Narrowed to the 32-bit field by the cast.
  expiracao = int32_t(o.Inteiro(QStringLiteral("expiracao")));
}

// ---- recurrence calendar

void TKitPIXCalendarioRecBase::Clear()
{
  periodicidade = TKitPIXPeriodicidade::perNENHUM;
  dataInicial = dataFinal = dataExpiracaoSolicitacao = TDateTime();
}

bool TKitPIXCalendarioRecBase::IsEmpty() const
{
  return periodicidade == TKitPIXPeriodicidade::perNENHUM && dataInicial.Val == 0 && dataFinal.Val == 0 &&
         dataExpiracaoSolicitacao.Val == 0;
}

void TKitPIXCalendarioRecBase::DoWriteToJSon(TKitJson& o) const
{
  // The start and end go out as plain dates, but the expiry of the request keeps its time of day.
  EscreveEnum(o, QStringLiteral("periodicidade"), periodicidade);
  EscreveData(o, QStringLiteral("dataInicial"), dataInicial);
  EscreveData(o, QStringLiteral("dataFinal"), dataFinal);
  EscreveDataHora(o, QStringLiteral("dataExpiracaoSolicitacao"), dataExpiracaoSolicitacao);
}

void TKitPIXCalendarioRecBase::DoReadFromJSon(const TKitJson& o)
{
  periodicidade = LeEnum<TKitPIXPeriodicidade>(o, QStringLiteral("periodicidade"));
  // One reader serves the two plain dates and the expiry with its time alike.
  dataInicial = LeDataHoraSimples(o, QStringLiteral("dataInicial"));
  dataFinal = LeDataHoraSimples(o, QStringLiteral("dataFinal"));
  dataExpiracaoSolicitacao = LeDataHoraSimples(o, QStringLiteral("dataExpiracaoSolicitacao"));
}

// ---- payer and receiver

void TKitPIXDevedorRecebedorBase::Setcnpj(const QString& v)
{
  // A value equal to the stored one skips the check, so a document read unchecked from an answer
  // can be assigned back without an exception. A formatted spelling differs from the stored text
  // and goes through the full check.
  if (v != cnpj_) cnpj_ = PIXDocumentoChecado(v, true);
}

void TKitPIXDevedorRecebedorBase::Setcpf(const QString& v)
{
  if (v != cpf_) cpf_ = PIXDocumentoChecado(v, false);
}

void TKitPIXDevedorRecebedorBase::Setemail(const QString& v)
{
  if (v == email_) return;
  // Compared a second time after trimming, so the stored address with blanks around it is also
  // accepted unchecked.
  const QString t = v.trimmed();
  if (t == email_) return;
  // Blank input skips the validation and clears the field.
  if (!t.isEmpty()) {
    const QString erro = PIXValidarEmail(t);
    if (!erro.isEmpty()) throw EKitPixException(erro);
  }
  email_ = t;
}

void TKitPIXDevedorRecebedorBase::Setcep(const QString& v)
{
  if (v == cep_) return;
  QString d = LetrasEDigitos(v);
  // Short codes get zeros on the left and long ones are cut: "1310-100" is stripped to "1310100"
  // and stored as "01310100", while "123456789" is stored as "12345678". Empty input stays empty
  // instead of turning into eight zeros.
  if (!d.isEmpty()) d = d.size() < 8 ? d.rightJustified(8, QLatin1Char('0')) : d.left(8);
  cep_ = d;
}

void TKitPIXDevedorRecebedorBase::Setuf(const QString& v)
{
  if (v == uf_) return;
  // Upper-cased before the comparison and the check, so "sp" is validated and stored as "SP".
  const QString t = v.trimmed().toUpper();
  if (t == uf_) return;
  if (!t.isEmpty()) {
    const QString erro = PIXValidarUF(t);
    if (!erro.isEmpty()) throw EKitPixException(erro);
  }
  uf_ = t;
}

void TKitPIXDevedorRecebedorBase::Clear()
{
  // The same nine fields are listed in IsEmpty; a text missing here would survive a Clear, and one
  // missing there would not count as content.
  for (QString* s : {&cnpj_, &cpf_, &nome_, &nomeFantasia_, &email_, &logradouro_, &cidade_, &cep_, &uf_})
    s->clear();
}

bool TKitPIXDevedorRecebedorBase::IsEmpty() const
{
  for (const QString* s : {&cnpj_, &cpf_, &nome_, &nomeFantasia_, &email_, &logradouro_, &cidade_, &cep_, &uf_})
    if (!s->isEmpty()) return false;
  return true;
}

void TKitPIXDevedorRecebedorBase::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("cnpj"), cnpj_);
  EscreveTexto(o, QStringLiteral("cpf"), cpf_);
  EscreveTexto(o, QStringLiteral("nome"), nome_);
  EscreveTexto(o, QStringLiteral("nomeFantasia"), nomeFantasia_);
  EscreveTexto(o, QStringLiteral("email"), email_);
  EscreveTexto(o, QStringLiteral("logradouro"), logradouro_);
  EscreveTexto(o, QStringLiteral("cidade"), cidade_);
  EscreveTexto(o, QStringLiteral("cep"), cep_);
  EscreveTexto(o, QStringLiteral("uf"), uf_);
}

void TKitPIXDevedorRecebedorBase::DoReadFromJSon(const TKitJson& o)
{
  // Assigned past the setters on purpose of fidelity: a 250-character name stays whole here, where
  // Setnome would cut it to 200, and a document that fails its check doesn't stop the read.
  cnpj_ = o.Texto(QStringLiteral("cnpj"));
  cpf_ = o.Texto(QStringLiteral("cpf"));
  nome_ = o.Texto(QStringLiteral("nome"));
  nomeFantasia_ = o.Texto(QStringLiteral("nomeFantasia"));
  email_ = o.Texto(QStringLiteral("email"));
  logradouro_ = o.Texto(QStringLiteral("logradouro"));
  cidade_ = o.Texto(QStringLiteral("cidade"));
  cep_ = o.Texto(QStringLiteral("cep"));
  uf_ = o.Texto(QStringLiteral("uf"));
}

// ---- paging

void TKitPIXPaginacao::Clear() { itensPorPagina = paginaAtual = quantidadeDePaginas = quantidadeTotalDeItens = 0; }

bool TKitPIXPaginacao::IsEmpty() const
{
  // One non-zero counter is enough to make the paging count as content.
  return itensPorPagina == 0 && paginaAtual == 0 && quantidadeDePaginas == 0 && quantidadeTotalDeItens == 0;
}

void TKitPIXPaginacao::DoWriteToJSon(TKitJson& o) const
{
  EscreveInteiro(o, QStringLiteral("itensPorPagina"), itensPorPagina, true);
  EscreveInteiro(o, QStringLiteral("paginaAtual"), paginaAtual, true);
  EscreveInteiro(o, QStringLiteral("quantidadeDePaginas"), quantidadeDePaginas, true);
  EscreveInteiro(o, QStringLiteral("quantidadeTotalDeItens"), quantidadeTotalDeItens, true);
}

void TKitPIXPaginacao::DoReadFromJSon(const TKitJson& o)
{
  itensPorPagina = int32_t(o.Inteiro(QStringLiteral("itensPorPagina")));
  paginaAtual = int32_t(o.Inteiro(QStringLiteral("paginaAtual")));
  quantidadeDePaginas = int32_t(o.Inteiro(QStringLiteral("quantidadeDePaginas")));
  quantidadeTotalDeItens = int32_t(o.Inteiro(QStringLiteral("quantidadeTotalDeItens")));
}

// ---- charge-list parameters

void TKitPIXParametrosConsultaCob::Clear()
{
  inicio = fim = TDateTime();
  cpf_.clear();
  cnpj_.clear();
  locationPresente = false;
  status.clear();
  paginacao.Clear();
}

bool TKitPIXParametrosConsultaCob::IsEmpty() const
{
  return cpf_.isEmpty() && cnpj_.isEmpty() && status.isEmpty() && inicio.Val == 0 && fim.Val == 0 &&
         paginacao.IsEmpty();
}

void TKitPIXParametrosConsultaCob::DoWriteToJSon(TKitJson& o) const
{
  // The trailing true has the period written even when its dates are unset; the documents below
  // are passed without it.
  EscreveDataHora(o, QStringLiteral("inicio"), inicio, true);
  EscreveDataHora(o, QStringLiteral("fim"), fim, true);
  EscreveTexto(o, QStringLiteral("cpf"), cpf_);
  EscreveTexto(o, QStringLiteral("cnpj"), cnpj_);
  EscreveLogico(o, QStringLiteral("locationPresente"), locationPresente);
  EscreveTexto(o, QStringLiteral("status"), status, true);
  // Paging adds itself to this object as a group of its own, and the read below fetches it the
  // same way.
  paginacao.WriteToJSon(o);
}

void TKitPIXParametrosConsultaCob::DoReadFromJSon(const TKitJson& o)
{
  inicio = LeDataHoraSimples(o, QStringLiteral("inicio"));
  fim = LeDataHoraSimples(o, QStringLiteral("fim"));
  // Stored as received, without the document check that Setcpf and Setcnpj apply.
  cpf_ = o.Texto(QStringLiteral("cpf"));
  cnpj_ = o.Texto(QStringLiteral("cnpj"));
  locationPresente = o.Logico(QStringLiteral("locationPresente"));
  status = o.Texto(QStringLiteral("status"));
  paginacao.ReadFromJSon(o);
}

} // namespace kit::pix
