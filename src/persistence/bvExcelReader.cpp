// The .xlsx reader: the zip container through libzip, each part streamed through libxml2's reader.
#include "persistence/bvExcelReader.h"

#include "platform/rtl/AsciiCaixa.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>

namespace bv {

namespace {

constexpr int MaxLinhas = 1048576;
constexpr int MaxColunas = 16384;

void InitLibXml()
{
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

// The opened zip container.
class Pacote {
public:
  Pacote(const QString& arquivo, qint64 limite) : arquivo_(arquivo), limite_(limite)
  {
    const QFileInfo fi(arquivo);
    if (!fi.exists()) Falha(QStringLiteral("arquivo não encontrado"));
    if (!fi.isFile()) Falha(QStringLiteral("o caminho não é um arquivo"));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) Falha(QStringLiteral("não foi possível abrir o arquivo"));
    const QByteArray inicio = f.read(8);
    f.close();
    if (inicio.startsWith("\xD0\xCF\x11\xE0"))
      Falha(QStringLiteral(
          "o arquivo está no formato antigo do Excel (.xls) ou protegido por senha; salve-o como "
          ".xlsx sem senha"));
    int erro = 0;
    z_ = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z_) {
      if (erro == ZIP_ER_NOZIP || erro == ZIP_ER_INCONS)
        Falha(QStringLiteral("o arquivo não é uma planilha do Excel no formato .xlsx"));
      Falha(QStringLiteral("não foi possível abrir o arquivo"));
    }
  }
  ~Pacote()
  {
    if (z_) zip_discard(z_);
  }
  Pacote(const Pacote&) = delete;
  Pacote& operator=(const Pacote&) = delete;

  // Part names are compared without regard to case, as the package format has them.
  zip_int64_t Indice(const QString& parte) const
  {
    return parte.isEmpty() ? -1 : zip_name_locate(z_, parte.toUtf8().constData(), ZIP_FL_NOCASE);
  }
  bool Existe(const QString& parte) const { return Indice(parte) >= 0; }
  zip_t* Zip() const { return z_; }
  qint64 Limite() const { return limite_; }

  [[noreturn]] void Falha(const QString& motivo) const
  {
    throw EExcelReader(QStringLiteral("Não foi possível ler a planilha \"%1\": %2").arg(arquivo_, motivo));
  }

private:
  QString arquivo_;
  qint64 limite_;
  zip_t* z_ = nullptr;
};

// One part inflated on demand, counting what comes out.
struct Fonte {
  zip_file_t* f = nullptr;
  qint64 lidos = 0;
  qint64 limite = 0;
  bool excedeu = false;
  bool erro = false;
};

int LeFonte(void* ctx, char* buf, int len)
{
  auto* s = static_cast<Fonte*>(ctx);
  const zip_int64_t n = zip_fread(s->f, buf, zip_uint64_t(len));
  if (n < 0) {
    s->erro = true;
    return -1;
  }
  s->lidos += n;
  if (s->lidos > s->limite) {
    s->excedeu = true;
    return -1;
  }
  return int(n);
}

bool EhTexto(int tipo)
{
  return tipo == XML_READER_TYPE_TEXT || tipo == XML_READER_TYPE_CDATA ||
         tipo == XML_READER_TYPE_WHITESPACE || tipo == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}

// "_xHHHH_" stands for the character HHHH in the texts of a workbook ("_x005F_" escapes the "_").
QString DecodificaEscapes(const QString& s)
{
  if (!s.contains(QLatin1String("_x"))) return s;
  QString r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
      const QStringView h = QStringView(s).mid(i + 2, 4);
      if (std::all_of(h.begin(), h.end(),
                      [](QChar c) { return isxdigit(c.unicode()) && c.unicode() < 128; })) {
        r += QChar(char16_t(h.toUInt(nullptr, 16)));
        i += 6;
        continue;
      }
    }
    r += s[i];
  }
  return r;
}

// A pull reader over one part: no network, no entities, no document type.
class Xml {
public:
  Xml(const Pacote& p, const QString& parte) : p_(p), parte_(parte)
  {
    InitLibXml();
    fonte_.limite = p.Limite();
    fonte_.f = zip_fopen_index(p.Zip(), zip_uint64_t(p.Indice(parte)), 0);
    if (!fonte_.f)
      p.Falha(QStringLiteral("não foi possível descompactar a parte %1 (arquivo corrompido ou protegido)")
                  .arg(parte));
    r_ = xmlReaderForIO(LeFonte, nullptr, &fonte_, nullptr, nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!r_) {
      zip_fclose(fonte_.f);
      FalhaLeitura();
    }
    xmlTextReaderSetStructuredErrorHandler(r_, GuardaErro, this);
  }
  ~Xml()
  {
    if (r_) xmlFreeTextReader(r_);
    if (fonte_.f) zip_fclose(fonte_.f);
  }
  Xml(const Xml&) = delete;
  Xml& operator=(const Xml&) = delete;

  // The next node; false at the end of the part.
  bool Proximo()
  {
    const int rc = xmlTextReaderRead(r_);
    if (rc == 0) return false;
    if (rc < 0) FalhaLeitura();
    if (Tipo() == XML_READER_TYPE_DOCUMENT_TYPE)
      p_.Falha(
          QStringLiteral("a parte %1 declara um tipo de documento (DTD), o que não é aceito").arg(parte_));
    return true;
  }
  int Tipo() const { return xmlTextReaderNodeType(r_); }
  int Profundidade() const { return xmlTextReaderDepth(r_); }
  bool Vazio() const { return xmlTextReaderIsEmptyElement(r_) == 1; }
  bool Elemento() const { return Tipo() == XML_READER_TYPE_ELEMENT; }
  bool FimElemento() const { return Tipo() == XML_READER_TYPE_END_ELEMENT; }
  // Local name of the node, whatever its namespace (transitional and strict files alike).
  bool Nome(const char* nome) const
  {
    const xmlChar* n = xmlTextReaderConstLocalName(r_);
    return n && std::strcmp(reinterpret_cast<const char*>(n), nome) == 0;
  }
  QString Valor() const { return Q(xmlTextReaderConstValue(r_)); }
  // An unprefixed attribute of the current element; empty when absent.
  QString Atributo(const char* nome) const
  {
    xmlChar* v = xmlTextReaderGetAttribute(r_, BAD_CAST nome);
    const QString s = Q(v);
    xmlFree(v);
    return s;
  }
  // The relationship id ("r:id" under any prefix) of the current element.
  QString AtributoId() const
  {
    QString s;
    if (xmlTextReaderMoveToFirstAttribute(r_) == 1) {
      do {
        const xmlChar* ln = xmlTextReaderConstLocalName(r_);
        const QString ns = Q(xmlTextReaderConstNamespaceUri(r_));
        if (ln && std::strcmp(reinterpret_cast<const char*>(ln), "id") == 0 &&
            ns.endsWith(QLatin1String("/relationships"))) {
          s = Valor();
          break;
        }
      } while (xmlTextReaderMoveToNextAttribute(r_) == 1);
      xmlTextReaderMoveToElement(r_);
    }
    return s;
  }
  // The text inside the current element; the reader ends on its end tag.
  QString Texto()
  {
    if (Vazio()) return {};
    const int d = Profundidade();
    QString s;
    while (Proximo()) {
      if (FimElemento() && Profundidade() == d) break;
      if (EhTexto(Tipo())) s += Valor();
    }
    return s;
  }
  // The text of a string item (shared or inline): its "t" elements, rich-text runs included, phonetic
  // runs left out.
  QString TextoItem()
  {
    if (Vazio()) return {};
    const int d = Profundidade();
    QString s;
    int emT = -1, emFonetico = -1;
    while (Proximo()) {
      const int dd = Profundidade();
      if (FimElemento()) {
        if (dd == d) break;
        if (dd == emT)
          emT = -1;
        else if (dd == emFonetico)
          emFonetico = -1;
      } else if (Elemento()) {
        if (Vazio() || emFonetico >= 0) continue;
        if (Nome("rPh"))
          emFonetico = dd;
        else if (emT < 0 && Nome("t"))
          emT = dd;
      } else if (emT >= 0 && emFonetico < 0 && EhTexto(Tipo())) {
        s += Valor();
      }
    }
    return DecodificaEscapes(s);
  }

private:
  static QString Q(const xmlChar* s)
  {
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
  }
  static void GuardaErro(void* ctx, xmlErrorPtr e)
  {
    auto* self = static_cast<Xml*>(ctx);
    if (!e || e->level < XML_ERR_ERROR || !self->erro_.isEmpty()) return;
    self->erro_ = QString::fromUtf8(e->message ? e->message : "").trimmed();
    self->linha_ = e->line;
  }
  [[noreturn]] void FalhaLeitura() const
  {
    if (fonte_.excedeu)
      p_.Falha(QStringLiteral("a parte %1 passa do tamanho máximo permitido (%2 bytes descompactados)")
                   .arg(parte_, QString::number(p_.Limite())));
    if (fonte_.erro)
      p_.Falha(QStringLiteral("não foi possível descompactar a parte %1 (arquivo corrompido)").arg(parte_));
    p_.Falha(QStringLiteral("a parte %1 não é um XML válido (linha %2): %3")
                 .arg(parte_, QString::number(linha_), erro_));
  }

  const Pacote& p_;
  QString parte_;
  Fonte fonte_;
  xmlTextReaderPtr r_ = nullptr;
  QString erro_;
  int linha_ = 0;
};

// What a cell format shows of a number: the number, a date or time of day (a serial of the workbook's date
// system), or a time elapsed (days, whatever the date system).
enum class FormatoData : uint8_t { Nenhum, Data, Duracao };

struct Rel {
  QString Id, Tipo, Alvo;
};

// The part a relationship target names, from the folder of the part that holds the relationship.
QString ResolveAlvo(const QString& origem, const QString& alvo)
{
  const QString a = QUrl::fromPercentEncoding(alvo.toUtf8());
  QStringList partes;
  if (!a.startsWith(u'/')) {
    partes = origem.split(u'/');
    partes.removeLast();
  }
  for (const QString& seg : a.split(u'/', Qt::SkipEmptyParts)) {
    if (seg == QLatin1String(".")) continue;
    if (seg == QLatin1String("..")) {
      if (!partes.isEmpty()) partes.removeLast();
    } else {
      partes << seg;
    }
  }
  return partes.join(u'/');
}

// The relationships of a part ("" for the package), external ones left out.
std::vector<Rel> LeRels(const Pacote& p, const QString& origem)
{
  const int barra = origem.lastIndexOf(u'/');
  const QString nome =
      origem.left(barra + 1) + QStringLiteral("_rels/") + origem.mid(barra + 1) + QStringLiteral(".rels");
  std::vector<Rel> rels;
  if (!p.Existe(nome)) return rels;
  Xml x(p, nome);
  while (x.Proximo()) {
    if (!x.Elemento() || !x.Nome("Relationship")) continue;
    if (x.Atributo("TargetMode").compare(QLatin1String("External"), Qt::CaseInsensitive) == 0) continue;
    rels.push_back({x.Atributo("Id"), x.Atributo("Type"), ResolveAlvo(origem, x.Atributo("Target"))});
  }
  return rels;
}

const Rel* RelDoTipo(const std::vector<Rel>& rels, const char* sufixo)
{
  for (const Rel& r : rels)
    if (r.Tipo.endsWith(QLatin1String(sufixo))) return &r;
  return nullptr;
}

bool Verdadeiro(const QString& s)
{
  return s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// A number format whose first section shows a date or a time of day, or an elapsed time ("[h]:mm").
FormatoData CodigoEhData(const QString& codigo)
{
  for (qsizetype i = 0; i < codigo.size(); ++i) {
    const QChar c = codigo[i].toLower();
    if (c == u';') break;
    if (c == u'"') {
      const qsizetype fim = codigo.indexOf(u'"', i + 1);
      if (fim < 0) break;
      i = fim;
    } else if (c == u'\\' || c == u'_' || c == u'*') {
      ++i;
    } else if (c == u'[') {
      const qsizetype fim = codigo.indexOf(u']', i + 1);
      if (fim < 0) break;
      const QString dentro = codigo.mid(i + 1, fim - i - 1).toLower();
      if (!dentro.isEmpty() &&
          std::all_of(dentro.begin(), dentro.end(), [&](QChar d) { return d == dentro[0]; }) &&
          (dentro[0] == u'h' || dentro[0] == u'm' || dentro[0] == u's'))
        return FormatoData::Duracao;
      i = fim;
    } else if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u's') {
      return FormatoData::Data;
    }
  }
  return FormatoData::Nenhum;
}

FormatoData FormatoInternoEhData(int id)
{
  if (id == 46) return FormatoData::Duracao; // [h]:mm:ss
  const bool data =
      (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || id == 45 || id == 47 || (id >= 50 && id <= 58);
  return data ? FormatoData::Data : FormatoData::Nenhum;
}

// For each cell format (the "s" of a cell), whether it shows a date.
std::vector<FormatoData> LeEstilos(const Pacote& p, const QString& parte)
{
  std::vector<FormatoData> datas;
  if (!p.Existe(parte)) return datas;
  QHash<int, FormatoData> proprios;
  Xml x(p, parte);
  int emXfs = -1;
  while (x.Proximo()) {
    if (x.FimElemento()) {
      if (x.Profundidade() == emXfs && x.Nome("cellXfs")) emXfs = -1;
      continue;
    }
    if (!x.Elemento()) continue;
    if (x.Nome("numFmt")) {
      proprios.insert(x.Atributo("numFmtId").toInt(), CodigoEhData(x.Atributo("formatCode")));
    } else if (x.Nome("cellXfs")) {
      if (!x.Vazio()) emXfs = x.Profundidade();
    } else if (emXfs >= 0 && x.Profundidade() == emXfs + 1 && x.Nome("xf")) {
      const int id = x.Atributo("numFmtId").toInt();
      datas.push_back(proprios.contains(id) ? proprios.value(id) : FormatoInternoEhData(id));
    }
  }
  return datas;
}

std::vector<QString> LeTextos(const Pacote& p, const QString& parte)
{
  std::vector<QString> textos;
  if (!p.Existe(parte)) return textos;
  Xml x(p, parte);
  while (x.Proximo())
    if (x.Elemento() && x.Profundidade() == 1 && x.Nome("si")) textos.push_back(x.TextoItem());
  return textos;
}

// "AB12" -> column 28, row 12.
bool LeReferencia(const QString& ref, int& coluna, int& linha)
{
  qsizetype i = 0;
  int64_t c = 0, l = 0;
  for (; i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128; ++i) {
    c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
    if (c > MaxColunas) return false;
  }
  if (i == 0 || i == ref.size()) return false;
  for (; i < ref.size(); ++i) {
    if (ref[i] < u'0' || ref[i] > u'9') return false;
    l = l * 10 + (ref[i].unicode() - u'0');
    if (l > MaxLinhas) return false;
  }
  coluna = int(c);
  linha = int(l);
  return linha >= 1;
}

// A serial number of the workbook's date system as a day count from 1899-12-30.
double SerialParaData(double serial, bool data1904)
{
  if (data1904) return serial + 1462;
  // The 1900 system counts a 29 February 1900 that never was: serials below 60 are one day behind.
  if (serial >= 1 && serial < 60) return serial + 1;
  return serial;
}

struct Contexto {
  const std::vector<QString>& textos;
  const std::vector<FormatoData>& datas;
  bool data1904;
};

// The ISO text of a "d" cell: a date, a date and a time ("T" between) or a time alone, read as the
// wall-clock value written, whatever the machine's zone; a zone suffix ("Z", "+hh:mm") is not applied.
bool LeDataIso(const QString& texto, double& out)
{
  QStringView v(texto);
  QDate dia;
  if (v.size() >= 10 && v[4] == u'-' && v[7] == u'-') {
    dia = QDate::fromString(v.left(10).toString(), QStringLiteral("yyyy-MM-dd"));
    if (!dia.isValid()) return false;
    if (v.size() == 10) {
      out = FromQDate(dia);
      return true;
    }
    if (v[10] != u'T' && v[10] != u' ') return false;
    v = v.mid(11);
  }
  if (v.endsWith(u'Z'))
    v.chop(1);
  else if (v.size() > 6 && (v[v.size() - 6] == u'+' || v[v.size() - 6] == u'-') && v[v.size() - 3] == u':')
    v.chop(6);
  const QTime hora = QTime::fromString(v.toString(), Qt::ISODateWithMs);
  if (!hora.isValid()) return false;
  const double d = dia.isValid() ? FromQDate(dia) : 0.0;
  const double t = FromQTime(hora);
  out = d >= 0 ? d + t : d - t;
  return true;
}

Value ValorDaCelula(const Pacote& p, const Contexto& ctx, const QString& tipo, int estilo, bool temV,
                    const QString& v, bool temIs, const QString& inl, const QString& ref)
{
  if (tipo == QLatin1String("s")) {
    if (!temV) return {};
    bool ok = false;
    const qsizetype i = v.trimmed().toLongLong(&ok);
    if (!ok || i < 0 || i >= qsizetype(ctx.textos.size()))
      p.Falha(QStringLiteral("índice de texto compartilhado inválido na célula %1").arg(ref));
    return ctx.textos[size_t(i)];
  }
  if (tipo == QLatin1String("inlineStr"))
    return temIs ? Value(inl) : temV ? Value(DecodificaEscapes(v)) : Value();
  if (!temV) return {};
  if (tipo == QLatin1String("str") || tipo == QLatin1String("e")) return DecodificaEscapes(v);
  if (tipo == QLatin1String("b")) return Verdadeiro(v.trimmed());
  if (tipo == QLatin1String("d")) {
    const QString t = v.trimmed();
    if (t.isEmpty()) return {};
    double d;
    if (LeDataIso(t, d)) return TDateTime(d);
    p.Falha(QStringLiteral("data inválida \"%1\" na célula %2").arg(t, ref));
  }
  if (!tipo.isEmpty() && tipo != QLatin1String("n")) return DecodificaEscapes(v); // unknown kinds as text
  const QString t = v.trimmed();
  if (t.isEmpty()) return {};
  bool ok = false;
  const double d = t.toDouble(&ok); // "." decimals, whatever the locale
  if (!ok || !std::isfinite(d)) p.Falha(QStringLiteral("número inválido \"%1\" na célula %2").arg(t, ref));
  const FormatoData formato =
      estilo >= 0 && size_t(estilo) < ctx.datas.size() ? ctx.datas[size_t(estilo)] : FormatoData::Nenhum;
  if (formato == FormatoData::Data) return TDateTime(SerialParaData(d, ctx.data1904));
  if (formato == FormatoData::Duracao) return TDateTime(d); // days elapsed, in either date system
  return d;
}

void LePlanilha(const Pacote& p, const QString& parte, const Contexto& ctx,
                std::vector<TbvExcelReader::Linha>& linhas)
{
  Xml x(p, parte);
  bool emDados = false;
  int linha = 0, coluna = 0;
  while (x.Proximo()) {
    if (!emDados) {
      if (x.Elemento() && x.Nome("sheetData")) {
        if (x.Vazio()) break;
        emDados = true;
      }
      continue;
    }
    if (x.FimElemento() && x.Nome("sheetData")) break; // nothing after the cells matters here
    if (!x.Elemento()) continue;
    if (x.Nome("row")) {
      const QString r = x.Atributo("r");
      if (r.isEmpty()) {
        ++linha;
      } else {
        bool ok = false;
        linha = r.toInt(&ok);
        if (!ok || linha < 1 || linha > MaxLinhas)
          p.Falha(QStringLiteral("número de linha inválido \"%1\"").arg(r));
      }
      if (linha > MaxLinhas) p.Falha(QStringLiteral("a planilha passa de %1 linhas").arg(MaxLinhas));
      coluna = 0;
      continue;
    }
    if (!x.Nome("c")) continue;
    QString ref = x.Atributo("r");
    int c = coluna + 1, l = std::max(linha, 1);
    if (!ref.isEmpty() && !LeReferencia(ref, c, l))
      p.Falha(QStringLiteral("referência de célula inválida \"%1\"").arg(ref));
    if (c > MaxColunas) p.Falha(QStringLiteral("a planilha passa de %1 colunas").arg(MaxColunas));
    if (ref.isEmpty()) ref = QStringLiteral("L%1C%2").arg(l).arg(c);
    coluna = c;
    if (x.Vazio()) continue;
    const QString tipo = x.Atributo("t");
    bool okEstilo = false;
    int estilo = x.Atributo("s").toInt(&okEstilo);
    if (!okEstilo) estilo = 0;
    QString v, inl;
    bool temV = false, temIs = false;
    const int d = x.Profundidade();
    while (x.Proximo()) {
      if (x.FimElemento() && x.Profundidade() == d) break;
      if (!x.Elemento() || x.Profundidade() != d + 1) continue;
      if (x.Nome("v")) {
        v = x.Texto();
        temV = true;
      } else if (x.Nome("is")) {
        inl = x.TextoItem();
        temIs = true;
      }
    }
    Value valor = ValorDaCelula(p, ctx, tipo, estilo, temV, v, temIs, inl, ref);
    if (valor.IsEmpty()) continue;
    if (size_t(l) > linhas.size()) linhas.resize(size_t(l));
    linhas[size_t(l) - 1].push_back({c, std::move(valor)});
  }
}

} // namespace

// ---- field

QString TbvExcelField::AsString() const
{
  switch (FValue.Type()) {
  case ValueType::Unassigned:
  case ValueType::Null: return {};
  case ValueType::Double: return FloatToStr(FValue.ToDouble());
  case ValueType::DateTime: return DateTimeToStr(FValue.ToDateTime().Val);
  default: return FValue.ToString();
  }
}

int32_t TbvExcelField::AsInteger() const
{
  return StrToIntDef(AsString(), 0);
}

double TbvExcelField::AsFloat() const
{
  return StrToFloatDef(AsString(), 0);
}

bool TbvExcelField::AsBoolean() const
{
  const QString s = AsString().toLower();
  return s == QLatin1String("true") || s == QLatin1String("yes") || s == QLatin1String("1");
}

TDateTime TbvExcelField::AsDateTime() const
{
  return FValue.Type() == ValueType::DateTime ? FValue.ToDateTime() : TDateTime();
}

// ---- reader

TbvExcelReader::TbvExcelReader(const QString& AFileName, qint64 ALimiteParte)
{
  const Pacote p(AFileName, ALimiteParte);
  QString pasta = QStringLiteral("xl/workbook.xml");
  const std::vector<Rel> raiz = LeRels(p, QString());
  if (const Rel* r = RelDoTipo(raiz, "/officeDocument")) pasta = r->Alvo;
  if (!p.Existe(pasta))
    p.Falha(QStringLiteral("a pasta de trabalho (%1) não foi encontrada no arquivo").arg(pasta));

  // The workbook: its date system and its sheets in tab order.
  bool data1904 = false;
  QStringList abas;
  {
    Xml x(p, pasta);
    bool emAbas = false;
    while (x.Proximo()) {
      if (x.FimElemento() && x.Nome("sheets")) emAbas = false;
      if (!x.Elemento()) continue;
      if (x.Nome("workbookPr"))
        data1904 = Verdadeiro(x.Atributo("date1904").trimmed());
      else if (x.Nome("sheets"))
        emAbas = !x.Vazio();
      else if (emAbas && x.Nome("sheet"))
        abas << x.AtributoId();
    }
  }
  const std::vector<Rel> rels = LeRels(p, pasta);
  QString planilha;
  for (const QString& id : abas) {
    auto it = std::find_if(rels.begin(), rels.end(), [&](const Rel& r) { return r.Id == id; });
    if (it != rels.end() &&
        it->Tipo.endsWith(QLatin1String("/worksheet"))) { // chart sheets are no worksheets
      planilha = it->Alvo;
      break;
    }
  }
  if (planilha.isEmpty()) p.Falha(QStringLiteral("a pasta de trabalho não tem nenhuma planilha"));
  if (!p.Existe(planilha))
    p.Falha(QStringLiteral("a planilha (%1) não foi encontrada no arquivo").arg(planilha));

  const Rel* estilos = RelDoTipo(rels, "/styles");
  const Rel* compartilhados = RelDoTipo(rels, "/sharedStrings");
  const std::vector<FormatoData> datas = estilos ? LeEstilos(p, estilos->Alvo) : std::vector<FormatoData>();
  const std::vector<QString> textos =
      compartilhados ? LeTextos(p, compartilhados->Alvo) : std::vector<QString>();
  LePlanilha(p, planilha, Contexto{textos, datas, data1904}, FLinhas);

  for (Linha& l : FLinhas) {
    const auto porColuna = [](const Celula& a, const Celula& b) { return a.Coluna < b.Coluna; };
    if (std::is_sorted(l.begin(), l.end(), porColuna)) continue;
    std::stable_sort(l.begin(), l.end(), porColuna);
    // a column written twice keeps its last value
    Linha unica;
    for (Celula& c : l) {
      if (!unica.empty() && unica.back().Coluna == c.Coluna)
        unica.back() = std::move(c);
      else
        unica.push_back(std::move(c));
    }
    l = std::move(unica);
  }
  FRowCount = int(FLinhas.size());
  for (const Linha& l : FLinhas)
    if (!l.empty()) FColCount = std::max(FColCount, l.back().Coluna);
  LoadHeader();
  FCurrentRow = 2;
}

TbvExcelReader::~TbvExcelReader() = default;

QString TbvExcelReader::Normaliza(const QString& AName)
{
  qsizetype i = 0, f = AName.size();
  while (i < f && AName[i].unicode() <= u' ')
    ++i;
  while (f > i && AName[f - 1].unicode() <= u' ')
    --f;
  return MaiusculasAscii(AName.mid(i, f - i));
}

void TbvExcelReader::LoadHeader()
{
  FHeader.clear();
  FIndice.clear();
  for (int c = 1; c <= FColCount; ++c) {
    FHeader << Normaliza(TbvExcelField(ValorCelula(1, c)).AsString());
    const QString chave = FHeader.back().toCaseFolded();
    if (!FIndice.contains(chave)) FIndice.insert(chave, c - 1); // the leftmost of equal headers
  }
}

int TbvExcelReader::Coluna(const QString& AName) const
{
  return FIndice.value(Normaliza(AName).toCaseFolded(), -1);
}

bv::Value TbvExcelReader::ValorCelula(int ARow, int ACol) const
{
  if (ARow < 1 || size_t(ARow) > FLinhas.size()) return {};
  const Linha& l = FLinhas[size_t(ARow) - 1];
  auto it =
      std::lower_bound(l.begin(), l.end(), ACol, [](const Celula& c, int col) { return c.Coluna < col; });
  return it != l.end() && it->Coluna == ACol ? it->Valor : bv::Value();
}

TbvExcelField* TbvExcelReader::FieldByName(const QString& AName)
{
  FLastField.reset();
  const int c = Coluna(AName);
  if (c < 0) return nullptr;
  FLastField = std::make_unique<TbvExcelField>(ValorCelula(FCurrentRow, c + 1));
  return FLastField.get();
}

} // namespace bv
