#include "platform/report/bvModeloRelatorio.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace bv::report {
namespace {

QString TextoDoValorModelo(const QVariant& v)
{
  switch (v.typeId()) {
  case QMetaType::Double:
  case QMetaType::Float: return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
  case QMetaType::QDateTime: {
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
  }
  case QMetaType::QByteArray: return {};
  default: break;
  }
  QString s = v.toString();
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  static const QRegularExpression negrito(QStringLiteral("</?b>"), QRegularExpression::CaseInsensitiveOption);
  s.remove(negrito);
  while (s.endsWith(QLatin1Char('\n')))
    s.chop(1);
  return s;
}

// The set's row in the bands being printed, else its first row; -1 when it has none.
int LinhaDoConjunto(const TabelaDados& t, const LinhaAtual& linha)
{
  for (const LinhaAtual* l = &linha; l; l = l->Mestre)
    if (l->Conjunto == &t && l->Linha >= 0) return l->Linha;
  return t.Linhas() > 0 ? 0 : -1;
}

QVariant ValorDoCampo(const FontesModelo& f, const QString& conjunto, const QString& campo,
                      const LinhaAtual& linha)
{
  const auto t = f.Conjunto(conjunto);
  if (!t) throw ERelatorio(QStringLiteral("Conjunto de dados desconhecido no modelo: %1").arg(conjunto));
  if (t->IndiceCampo(campo) < 0)
    throw ERelatorio(QStringLiteral("Campo desconhecido no modelo: %1.\"%2\"").arg(conjunto, campo));
  const int l = LinhaDoConjunto(*t, linha);
  return l < 0 ? QVariant() : t->Valor(l, campo);
}

bool VisivelModelo(const QString& resolvido)
{
  const QString t = resolvido.trimmed();
  if (t.isEmpty()) return false;
  static const QRegularExpression zero(QStringLiteral("^[-+]?0*([.,]0*)?$"));
  return !zero.match(t).hasMatch();
}

struct Condicao {
  QString VisivelSe, OcultoSe;
  bool Avalia(const FontesModelo& f, const LinhaAtual& l) const
  {
    if (!VisivelSe.isEmpty() && !VisivelModelo(ResolveExpressao(VisivelSe, f, l))) return false;
    if (!OcultoSe.isEmpty() && VisivelModelo(ResolveExpressao(OcultoSe, f, l))) return false;
    return true;
  }
  bool Vazia() const { return VisivelSe.isEmpty() && OcultoSe.isEmpty(); }
};

// What an object of the template keeps to be filled at each print.
struct ObjetoModelo {
  QString Texto;
  QString CampoImagem; // "Set.Field"
  Condicao Cond;
};

class Leitor {
public:
  Leitor(const QString& texto, std::shared_ptr<const FontesModelo> f) : x_(texto), f_(std::move(f)) {}

  Relatorio Le()
  {
    Relatorio r;
    if (!x_.readNextStartElement() || x_.name() != QLatin1String("relatorio"))
      Falha(QStringLiteral("falta <relatorio>"));
    r.Nome = Texto(QStringLiteral("nome"));
    r.Formato.Largura = Numero(QStringLiteral("largura"), 210);
    r.Formato.Altura = Numero(QStringLiteral("altura"), 297);
    tamanho_ = Numero(QStringLiteral("tamanhoFonte"), 9);
    fonte_ = Texto(QStringLiteral("fonte"), QStringLiteral("Liberation Sans"));
    const QStringList m = Texto(QStringLiteral("margens"), QStringLiteral("10 10 10 10"))
                              .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (m.size() != 4)
      Falha(QStringLiteral("margens pede quatro números (esquerda direita superior inferior)"));
    double v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = NumeroDe(m[i], QStringLiteral("margens"));
    r.Formato.MargemEsquerda = v[0];
    r.Formato.MargemDireita = v[1];
    r.Formato.MargemSuperior = v[2];
    r.Formato.MargemInferior = v[3];
    while (x_.readNextStartElement()) {
      if (x_.name() != QLatin1String("banda")) Falha(QStringLiteral("esperava <banda>"));
      r.Bandas.push_back(LeBanda(false));
    }
    if (x_.hasError()) Falha(x_.errorString());
    return r;
  }

private:
  [[noreturn]] void Falha(const QString& motivo)
  {
    throw ERelatorio(QStringLiteral("Modelo de relatório inválido (linha %1, coluna %2): %3")
                         .arg(x_.lineNumber())
                         .arg(x_.columnNumber())
                         .arg(motivo));
  }

  QString Texto(const QString& atributo, const QString& padrao = {}) const
  {
    const auto a = x_.attributes();
    return a.hasAttribute(atributo) ? a.value(atributo).toString() : padrao;
  }

  double NumeroDe(const QString& s, const QString& atributo)
  {
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok) Falha(QStringLiteral("%1 não é um número: %2").arg(atributo, s));
    return v;
  }

  double Numero(const QString& atributo, double padrao)
  {
    const auto a = x_.attributes();
    return a.hasAttribute(atributo) ? NumeroDe(a.value(atributo).toString(), atributo) : padrao;
  }

  bool Sim(const QString& atributo, bool padrao)
  {
    const QString s = Texto(atributo);
    if (s.isEmpty()) return padrao;
    if (s == QLatin1String("sim")) return true;
    if (s == QLatin1String("nao") || s == u"não") return false;
    Falha(QStringLiteral("%1 pede sim ou nao: %2").arg(atributo, s));
  }

  Condicao LeCondicao() const
  {
    return {Texto(QStringLiteral("visivelSe")), Texto(QStringLiteral("ocultoSe"))};
  }

  Banda LeBanda(bool filha)
  {
    static const std::pair<const char*, TipoBanda> tipos[] = {
        {"cabecalho", TipoBanda::CabecalhoPagina}, {"titulo", TipoBanda::Titulo},
        {"dados", TipoBanda::DadosMestre},         {"detalhe", TipoBanda::Detalhe},
        {"subdetalhe", TipoBanda::SubDetalhe},     {"sumario", TipoBanda::Sumario},
        {"rodape", TipoBanda::RodapePagina}};
    Banda b;
    b.Nome = Texto(QStringLiteral("nome"));
    const QString tipo =
        Texto(QStringLiteral("tipo"), filha ? QStringLiteral("detalhe") : QStringLiteral("dados"));
    bool achou = false;
    for (const auto& [nome, t] : tipos)
      if (tipo == QLatin1String(nome)) {
        b.Tipo = t;
        achou = true;
      }
    if (!achou) Falha(QStringLiteral("tipo de banda desconhecido: %1").arg(tipo));
    b.Altura = Numero(QStringLiteral("altura"), 5);
    b.NovaPaginaAntes = Sim(QStringLiteral("novaPagina"), false);
    const QString paginas = Texto(QStringLiteral("paginas"), QStringLiteral("todas"));
    if (paginas == QLatin1String("primeira"))
      b.EmPaginas = Banda::Paginas::Primeira;
    else if (paginas == QLatin1String("demais"))
      b.EmPaginas = Banda::Paginas::Demais;
    else if (paginas != QLatin1String("todas"))
      Falha(QStringLiteral("paginas pede todas, primeira ou demais: %1").arg(paginas));
    const QString dados = Texto(QStringLiteral("dados"));
    if (!dados.isEmpty()) {
      b.Fonte = f_->Conjunto(dados);
      if (!b.Fonte) Falha(QStringLiteral("conjunto de dados desconhecido: %1").arg(dados));
    }
    const Condicao condBanda = LeCondicao();
    std::vector<ObjetoModelo> modelos;
    while (x_.readNextStartElement()) {
      if (x_.name() == QLatin1String("banda")) {
        b.Filhas.push_back(LeBanda(true));
        continue;
      }
      ObjetoModelo m;
      b.Objetos.push_back(LeObjeto(m));
      modelos.push_back(std::move(m));
    }
    if (x_.hasError()) Falha(x_.errorString());
    bool fixa = condBanda.Vazia();
    for (const ObjetoModelo& m : modelos)
      fixa = fixa && m.Cond.Vazia() && m.CampoImagem.isEmpty() && !m.Texto.contains(QLatin1Char('['));
    if (!fixa) {
      auto f = f_;
      b.AntesDeImprimir = [f, condBanda, modelos](Banda& banda, const LinhaAtual& linha) {
        banda.Visivel = condBanda.Avalia(*f, linha);
        if (!banda.Visivel) return;
        for (size_t i = 0; i < modelos.size() && i < banda.Objetos.size(); ++i) {
          const ObjetoModelo& m = modelos[i];
          Objeto& o = banda.Objetos[i];
          o.Visivel = m.Cond.Avalia(*f, linha);
          if (!o.Visivel) continue;
          if (!m.CampoImagem.isEmpty()) {
            const qsizetype ponto = m.CampoImagem.indexOf(QLatin1Char('.'));
            o.ImagemBytes = ValorDoCampo(*f, m.CampoImagem.left(ponto), m.CampoImagem.mid(ponto + 1), linha)
                                .toByteArray();
          } else if (m.Texto.contains(QLatin1Char('['))) {
            o.Texto = ResolveExpressao(m.Texto, *f, linha);
          }
        }
      };
    }
    return b;
  }

  Objeto LeObjeto(ObjetoModelo& m)
  {
    static const std::pair<const char*, TipoObjeto> tipos[] = {
        {"texto", TipoObjeto::Texto}, {"memo", TipoObjeto::Memo},           {"imagem", TipoObjeto::Imagem},
        {"linha", TipoObjeto::Linha}, {"retangulo", TipoObjeto::Retangulo}, {"qrcode", TipoObjeto::QrCode},
        {"ean13", TipoObjeto::Ean13}, {"code128", TipoObjeto::Code128}};
    Objeto o;
    bool achou = false;
    for (const auto& [nome, t] : tipos)
      if (x_.name() == QLatin1String(nome)) {
        o.Tipo = t;
        achou = true;
      }
    if (!achou) Falha(QStringLiteral("objeto desconhecido: <%1>").arg(x_.name().toString()));
    o.Nome = Texto(QStringLiteral("nome"));
    o.Area = QRectF(Numero(QStringLiteral("x"), 0), Numero(QStringLiteral("y"), 0),
                    Numero(QStringLiteral("largura"), 0), Numero(QStringLiteral("altura"), 0));
    o.Fonte = Texto(QStringLiteral("fonte"), fonte_);
    o.TamanhoFonte = Numero(QStringLiteral("tamanho"), tamanho_);
    o.Negrito = Sim(QStringLiteral("negrito"), false);
    o.Espessura = Numero(QStringLiteral("espessura"), 0.2);
    o.AjustaAltura = o.Tipo == TipoObjeto::Memo && Sim(QStringLiteral("ajusta"), true);
    Qt::Alignment h = Qt::AlignLeft, v = Qt::AlignTop;
    const QString alinha = Texto(QStringLiteral("alinha"), QStringLiteral("esquerda"));
    if (alinha == QLatin1String("centro"))
      h = Qt::AlignHCenter;
    else if (alinha == QLatin1String("direita"))
      h = Qt::AlignRight;
    else if (alinha != QLatin1String("esquerda"))
      Falha(QStringLiteral("alinha pede esquerda, centro ou direita: %1").arg(alinha));
    const QString vertical = Texto(QStringLiteral("vertical"), QStringLiteral("topo"));
    if (vertical == QLatin1String("meio"))
      v = Qt::AlignVCenter;
    else if (vertical == QLatin1String("base"))
      v = Qt::AlignBottom;
    else if (vertical != QLatin1String("topo"))
      Falha(QStringLiteral("vertical pede topo, meio ou base: %1").arg(vertical));
    o.Alinhamento = h | v;
    m.Cond = LeCondicao();
    m.CampoImagem = Texto(QStringLiteral("campo"));
    if (o.Tipo == TipoObjeto::Imagem && !m.CampoImagem.isEmpty()) {
      const qsizetype ponto = m.CampoImagem.indexOf(QLatin1Char('.'));
      if (ponto <= 0 || !f_->Conjunto(m.CampoImagem.left(ponto)))
        Falha(QStringLiteral("campo de imagem desconhecido: %1").arg(m.CampoImagem));
    }
    m.Texto = x_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
    if (x_.hasError()) Falha(x_.errorString());
    o.Texto = m.Texto;
    return o;
  }

  QXmlStreamReader x_;
  std::shared_ptr<const FontesModelo> f_;
  double tamanho_ = 9;
  QString fonte_;
};

} // namespace

std::shared_ptr<TabelaDados> FontesModelo::Conjunto(const QString& nome) const
{
  for (const auto& [n, t] : Conjuntos)
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return t;
  return nullptr;
}

QString ResolveExpressao(const QString& texto, const FontesModelo& fontes, const LinhaAtual& linha)
{
  if (!texto.contains(QLatin1Char('['))) return texto;
  static const QRegularExpression re(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)(?:\\.\"([^\"\\]]+)\")?\\]"));
  QString out;
  qsizetype pos = 0;
  for (auto it = re.globalMatch(texto); it.hasNext();) {
    const auto m = it.next();
    out += texto.mid(pos, m.capturedStart() - pos);
    const QString nome = m.captured(1);
    if (m.capturedLength(2) > 0)
      out += TextoDoValorModelo(ValorDoCampo(fontes, nome, m.captured(2), linha));
    else if (nome == QLatin1String("Pagina") || nome == QLatin1String("TotalPaginas"))
      out += m.captured(0);
    else
      out += fontes.Variaveis.value(nome);
    pos = m.capturedEnd();
  }
  return out + texto.mid(pos);
}

Relatorio CarregaModelo(const QString& texto, std::shared_ptr<const FontesModelo> fontes)
{
  if (!fontes) fontes = std::make_shared<FontesModelo>();
  return Leitor(texto, std::move(fontes)).Le();
}

} // namespace bv::report
