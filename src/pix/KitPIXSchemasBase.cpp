/*
 * Carries PIX schema objects to and from JSON text and supplies the helpers with which derived
 * schemas write and read their members. AsJSON, SetAsJSON, WriteToJSon and ReadFromJSon deal with
 * clearing, emptiness and the object name, then hand one JSON object to the virtual DoWriteToJSon
 * or DoReadFromJSon. Arrays repeat this for each item and create items through NewSchema when
 * reading. The Escreve functions decide whether an unset value is left out, and the date functions
 * work on fixed character positions. The violation and problem classes at the end follow this
 * pattern.
 */
#include "pix/KitPIXSchemasBase.h"

#include "platform/rtl/BrFormat.h"
#include "platform/xml/KitObjectList.h"

#include <QFile>

#include <cxxabi.h>

#include <cstdlib>

namespace kit::pix {

// Keeps what follows the last "::" of the demangled name, so kit::pix::TKitPIXProblema gives
// TKitPIXProblema. If demangling fails, the raw type name is used instead.
QString NomeClasse(const void*, const std::type_info& tipo)
{
  int st = 0;
  char* d = abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &st);
  QString nome = QString::fromLatin1(st == 0 && d ? d : tipo.name());
  // The demangler allocates its result with malloc, so it is released with free, which also
  // accepts the null of a failed call.
  std::free(d);
  const qsizetype i = nome.lastIndexOf(QLatin1String("::"));
  return i < 0 ? nome : nome.mid(i + 2);
}

// ---- schema

void TKitPIXSchema::NaoImplementado(const char* operacao) const
{
  // typeid(*this) yields the run-time class, so the message names the derived class that lacks the
  // override.
  throw EKitPixException(QStringLiteral("Método %1 não implementado para Classe %2")
                             .arg(QLatin1String(operacao), NomeClasse(this, typeid(*this))));
}

// These defaults raise rather than do nothing, so a derived class without the override is noticed
// at its first use. Clear matters for reading too, because ReadFromJSon calls it first.
void TKitPIXSchema::AssignSchema(const TKitPIXSchema&) { NaoImplementado("AssignSchema"); }
void TKitPIXSchema::Clear() { NaoImplementado("Clear"); }
void TKitPIXSchema::DoWriteToJSon(TKitJson&) const { NaoImplementado("DoWriteToJSon"); }
void TKitPIXSchema::DoReadFromJSon(const TKitJson&) { NaoImplementado("DoReadFromJSon"); }

QString TKitPIXSchema::AsJSON() const
{
  TKitJson o = TKitJson::Objeto();
  WriteToJSon(o);
  return o.Compacto();
}

void TKitPIXSchema::SetAsJSON(const QString& json)
{
  // ReadFromJSon clears again, but only once LeObjeto has returned; this call is what drops the
  // old values when parsing raises.
  Clear();
  const TKitJson o = TKitJson::LeObjeto(json);
  ReadFromJSon(o);
}

void TKitPIXSchema::WriteToJSon(TKitJson& objeto) const
{
  if (IsEmpty()) return;
  // Without an object name the members go straight into the caller's object, side by side with the
  // parent's own.
  DoWriteToJSon(NomeObjeto().isEmpty() ? objeto : objeto.ObjetoMembro(NomeObjeto()));
}

void TKitPIXSchema::ReadFromJSon(const TKitJson& objeto)
{
  Clear();
  if (NomeObjeto().isEmpty()) {
    DoReadFromJSon(objeto);
    return;
  }
  const TKitJson* m = objeto.Membro(NomeObjeto());
  // A missing member, or one that is not an object, is read as an empty object, so the derived
  // reader still runs over all its fields.
  DoReadFromJSon(m && m->EhObjeto() ? *m : TKitJson::Objeto());
}

// ---- array

TKitPIXSchema& TKitPIXSchemaArray::NewSchema()
{
  // The typed array overrides this with New; the base Assign and ReadFromJSon cannot create items
  // without such an override.
  throw EKitPixException(QStringLiteral("Método %1 não implementado para Classe %2")
                             .arg(QStringLiteral("NewSchema"), NomeClasse(this, typeid(*this))));
}

void TKitPIXSchemaArray::ChecaIndice(int i) const
{
  if (i < 0 || i >= Count()) kit::RaiseListIndexError(i, Count());
}

void TKitPIXSchemaArray::Assign(const TKitPIXSchemaArray& origem)
{
  // The typed array comes here only when the source is of another array class. An item whose
  // AssignSchema uses AtribuiDoMesmoTipo stays at its defaults if the source item is of a
  // different class, yet it still takes its place.
  Clear();
  for (const auto& i : origem.itens_) NewSchema().AssignSchema(*i);
}

void TKitPIXSchemaArray::WriteToJSon(TKitJson& objeto) const
{
  if (IsEmpty()) return;
  TKitJson lista = TKitJson::Lista();
  for (const auto& i : itens_) {
    // Each item gets its own object. An empty item writes nothing and is added as {}, which keeps
    // the count and the positions.
    TKitJson item = TKitJson::Objeto();
    i->WriteToJSon(item);
    lista.Adiciona(std::move(item));
  }
  objeto.Poe(NomeArray(), std::move(lista));
}

void TKitPIXSchemaArray::ReadFromJSon(const TKitJson& objeto)
{
  Clear();
  const TKitJson* m = objeto.Membro(NomeArray());
  // A missing member or one that is not a list leaves the array empty without raising.
  if (!m || !m->EhLista()) return;
  for (int i = 0; i < m->Count(); ++i) {
    const TKitJson& e = m->Item(i);
    // An element that is not an object still produces an item, so a list of one object and one
    // number gives two items. An array with a limit can raise here, through NewSchema.
    NewSchema().ReadFromJSon(e.EhObjeto() ? e : TKitJson::Objeto());
  }
}

QString TKitPIXSchemaArray::AsJSON() const
{
  TKitJson o = TKitJson::Objeto();
  WriteToJSon(o);
  return o.Compacto();
}

void TKitPIXSchemaArray::SetAsJSON(const QString& json)
{
  Clear();
  ReadFromJSon(TKitJson::LeObjeto(json));
}

// ---- dates

namespace {

// The result has the form 2024-03-05T14:07:09.250; PIXData relies on the date filling its first 10
// characters.
QString DigitosDataHora(TDateTime dt)
{
  int a, m, d, h, n, s, z;
  bv::DecodeDate(dt, a, m, d);
  bv::DecodeTime(dt, h, n, s, z);
  return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03d", a, m, d, h, n, s, z);
}

// Sets ok to false on a short text or a non-digit and never back to true, so several calls can
// share one flag that is tested once. The returned number means nothing when ok is false.
int Numero(const QString& t, int pos, int tam, bool& ok)
{
  if (pos + tam > t.size()) {
    ok = false;
    return 0;
  }
  int v = 0;
  for (int i = pos; i < pos + tam; ++i) {
    const QChar c = t[i];
    if (!bv::IsAsciiDigit(c)) ok = false;
    v = v * 10 + c.digitValue();
  }
  return v;
}

} // namespace

QString PIXDataHoraZonada(TDateTime dt, int bias)
{
  QString r = DigitosDataHora(dt);
  if (bias == 0) return r + QLatin1Char('Z');
  // The sign is written separately, so hours and minutes come from the absolute value: a bias of
  // -330 gives 330 / 60 = 5 and 330 % 60 = 30, hence "+05:30".
  const int a = std::abs(bias);
  return r + (bias > 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::asprintf("%02d:%02d", a / 60, a % 60);
}

QString PIXDataHora(TDateTime dt) { return DigitosDataHora(dt) + QLatin1Char('Z'); }

QString PIXData(TDateTime dt) { return DigitosDataHora(dt).left(10); }

int PIXBiasLocal(TDateTime dt)
{
  const QDateTime q = bv::ToQDateTime(dt);
  // Qt counts seconds east of UTC, hence the negation: -10800 becomes 180. An invalid date-time
  // counts as UTC.
  return q.isValid() ? -q.offsetFromUtc() / 60 : 0;
}

TDateTime PIXLeDataHora(const QString& texto, int* bias)
{
  const QString t = texto.trimmed();
  bool ok = true;
  const int a = Numero(t, 0, 4, ok), m = Numero(t, 5, 2, ok), d = Numero(t, 8, 2, ok);
  double data = 0;
  if (!ok || !bv::TryEncodeDate(a, m, d, data))
    throw bv::EConvertError(QStringLiteral("Data inválida: %1").arg(texto));
  int h = 0, n = 0, s = 0, z = 0;
  // Index where the zone text starts, moved on past each part that is read. For
  // 2024-03-05T14:07:09.25-03:00 it goes 10, 16, 19, 20 and ends at 22.
  qsizetype fim = 10;
  if (t.size() > 10 && (t[10] == QLatin1Char('T') || t[10] == QLatin1Char(' '))) {
    bool okh = true;
    h = Numero(t, 11, 2, okh);
    n = Numero(t, 14, 2, okh);
    fim = 16;
    // Seconds are optional; without them the zone is expected from position 16.
    if (t.size() > 17 && t[16] == QLatin1Char(':')) {
      s = Numero(t, 17, 2, okh);
      fim = 19;
    }
    if (t.size() > 19 && (t[19] == QLatin1Char('.') || t[19] == QLatin1Char(','))) {
      fim = 20;
      int digitos = 0;
      while (fim < t.size() && bv::IsAsciiDigit(t[fim])) {
        // Digits after the third are passed over but not counted in, so .1239 gives 123
        // milliseconds.
        if (digitos < 3) z = z * 10 + t[fim].digitValue();
        ++digitos;
        ++fim;
      }
      // Pads a short fraction to milliseconds: .25 gives 25, then 250.
      for (; digitos < 3; ++digitos) z *= 10;
    }
    double hora = 0;
    if (!okh || !bv::TryEncodeTime(h, n, s, z, hora))
      throw bv::EConvertError(QStringLiteral("Hora inválida: %1").arg(texto));
    data += hora;
  }
  if (bias) {
    // The zone is examined only when the caller asks for the bias, so a malformed one raises only
    // then.
    const QString zona = t.mid(fim);
    if (zona.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
      *bias = 0;
    } else if (zona.size() >= 3 && (zona[0] == QLatin1Char('+') || zona[0] == QLatin1Char('-'))) {
      bool okz = true;
      const int zh = Numero(zona, 1, 2, okz);
      // Minutes start at 4 in "-03:00" and at 3 in "-0300"; "-03" has none and counts as zero.
      const int zm = zona.size() >= 6 ? Numero(zona, 4, 2, okz) : (zona.size() == 5 ? Numero(zona, 3, 2, okz) : 0);
      if (!okz) throw bv::EConvertError(QStringLiteral("Fuso horário inválido: %1").arg(texto));
      *bias = (zh * 60 + zm) * (zona[0] == QLatin1Char('-') ? 1 : -1);
    } else {
      *bias = PIXBiasLocal(data);
    }
  }
  // The wall-clock value as written in the text, not shifted by its zone.
  return data;
}

// ---- members

void EscreveTexto(TKitJson& o, const QString& nome, const QString& v, bool sempre)
{
  if (sempre || !v.isEmpty()) o.Poe(nome, TKitJson::DeTexto(v));
}

void EscreveInteiro(TKitJson& o, const QString& nome, int64_t v, bool sempre)
{
  if (sempre || v != 0) o.Poe(nome, TKitJson::DeInteiro(v));
}

// Writes false as well; a caller that wants it left out must test first.
void EscreveLogico(TKitJson& o, const QString& nome, bool v) { o.Poe(nome, TKitJson::DeLogico(v)); }

// The amount goes out as JSON text, not as a number.
void EscreveValor(TKitJson& o, const QString& nome, Currency v, bool sempre)
{
  if (sempre || v != Currency()) o.Poe(nome, TKitJson::DeTexto(PIXFormatarValor(v)));
}

void EscreveDataHoraZonada(TKitJson& o, const QString& nome, TDateTime dt, int bias, bool sempre)
{
  // A zero date-time means "not set"; with sempre it is written as an empty text rather than as a
  // date.
  if (dt.Val != 0)
    o.Poe(nome, TKitJson::DeTexto(PIXDataHoraZonada(dt, bias)));
  else if (sempre)
    o.Poe(nome, TKitJson::DeTexto(QString()));
}

void EscreveDataHora(TKitJson& o, const QString& nome, TDateTime dt, bool sempre)
{
  if (dt.Val != 0)
    o.Poe(nome, TKitJson::DeTexto(PIXDataHora(dt)));
  else if (sempre)
    o.Poe(nome, TKitJson::DeTexto(QString()));
}

void EscreveData(TKitJson& o, const QString& nome, TDateTime dt)
{
  if (dt.Val != 0) o.Poe(nome, TKitJson::DeTexto(PIXData(dt)));
}

Currency LeValor(const TKitJson& o, const QString& nome) { return LeValorPIX(o.Texto(nome)); }

bool LeDataHoraZonada(const TKitJson& o, const QString& nome, TDateTime& dt, int& bias)
{
  const QString t = o.Texto(nome).trimmed();
  // dt and bias keep their previous values in this case.
  if (t.isEmpty()) return false;
  dt = PIXLeDataHora(t, &bias);
  return true;
}

TDateTime LeDataHoraSimples(const TKitJson& o, const QString& nome)
{
  const QString t = o.Texto(nome).trimmed();
  // No bias is requested, so a zone in the text is ignored and the digits are taken as they stand.
  return t.isEmpty() ? TDateTime() : PIXLeDataHora(t);
}

QStringList PIXLinhasIni(const QString& textoOuArquivo)
{
  const QString& t = textoOuArquivo;
  if (t.contains(QLatin1Char('[')) && t.contains(QLatin1Char(']')) && t.contains(QLatin1Char('=')))
    return t.split(QLatin1Char('\n'));
  // A text lacking one of the three characters is taken as a file name, so an empty text raises
  // too.
  QFile f(textoOuArquivo.trimmed());
  if (!f.open(QIODevice::ReadOnly))
    throw EKitPixException(QStringLiteral("Arquivo INI não encontrado: %1").arg(textoOuArquivo.trimmed()));
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

// ---- problem

void TKitPIXViolacao::Clear()
{
  razao.clear();
  propriedade.clear();
  valor.clear();
}

bool TKitPIXViolacao::IsEmpty() const { return razao.isEmpty() && propriedade.isEmpty() && valor.isEmpty(); }

void TKitPIXViolacao::DoWriteToJSon(TKitJson& o) const
{
  EscreveTexto(o, QStringLiteral("razao"), razao);
  EscreveTexto(o, QStringLiteral("propriedade"), propriedade);
  EscreveTexto(o, QStringLiteral("valor"), valor);
}

void TKitPIXViolacao::DoReadFromJSon(const TKitJson& o)
{
  razao = o.Texto(QStringLiteral("razao"));
  propriedade = o.Texto(QStringLiteral("propriedade"));
  valor = o.Texto(QStringLiteral("valor"));
}

TKitPIXProblema::TKitPIXProblema(const QString& nomeObjeto) : TKitPIXSchema(nomeObjeto) { Clear(); }

void TKitPIXProblema::Clear()
{
  type_uri.clear();
  title.clear();
  status = 0;
  detail.clear();
  correlationId.clear();
  violacoes.Clear();
}

// WriteToJSon skips the whole object when this is true, so a new field must be tested here or it
// is lost when it is the only one set.
bool TKitPIXProblema::IsEmpty() const
{
  return type_uri.isEmpty() && title.isEmpty() && status == 0 && detail.isEmpty() && correlationId.isEmpty() &&
         violacoes.IsEmpty();
}

void TKitPIXProblema::DoWriteToJSon(TKitJson& o) const
{
  // type, title and status are written even when unset, as soon as any field makes the problem
  // non-empty; the others only when they hold something.
  EscreveTexto(o, QStringLiteral("type"), type_uri, true);
  EscreveTexto(o, QStringLiteral("title"), title, true);
  EscreveInteiro(o, QStringLiteral("status"), status, true);
  EscreveTexto(o, QStringLiteral("detail"), detail);
  EscreveTexto(o, QStringLiteral("correlationId"), correlationId);
  violacoes.WriteToJSon(o);
}

void TKitPIXProblema::DoReadFromJSon(const TKitJson& o)
{
  type_uri = o.Texto(QStringLiteral("type"));
  title = o.Texto(QStringLiteral("title"));
  status = int32_t(o.Inteiro(QStringLiteral("status")));
  detail = o.Texto(QStringLiteral("detail"));
  correlationId = o.Texto(QStringLiteral("correlationId"));
  violacoes.ReadFromJSon(o);
}

} // namespace kit::pix
