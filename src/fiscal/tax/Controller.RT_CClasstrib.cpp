#include "fiscal/tax/Controller.RT_CClasstrib.h"

#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <vector>

using namespace bv;

namespace {

// A column title as a key: lower case, without accents, only letters and digits.
QString Chave(QString t)
{
  t = t.normalized(QString::NormalizationForm_D).toLower();
  QString r;
  for (QChar c : t)
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) r += c;
  return r;
}

QStringList Campos(const QString& linha, QChar sep)
{
  QStringList r;
  QString cur;
  bool aspas = false;
  for (qsizetype i = 0; i < linha.size(); ++i) {
    const QChar c = linha[i];
    if (aspas) {
      if (c == u'"' && i + 1 < linha.size() && linha[i + 1] == u'"') {
        cur += u'"';
        ++i;
      } else if (c == u'"') {
        aspas = false;
      } else {
        cur += c;
      }
    } else if (c == u'"') {
      aspas = true;
    } else if (c == sep) {
      r << cur.trimmed();
      cur.clear();
    } else {
      cur += c;
    }
  }
  r << cur.trimmed();
  return r;
}

struct Falha {
  QString motivo;
};

bool Logico(const QString& v)
{
  const QString k = Chave(v);
  if (k == u"0" || k == u"nao" || k == u"n" || k == u"false") return false;
  if (k == u"1" || k == u"sim" || k == u"s" || k == u"x" || k == u"true") return true;
  throw Falha{QStringLiteral("valor lógico inválido \"%1\"").arg(v)};
}

double Numero(QString v)
{
  v.remove(u'%');
  v = v.trimmed();
  if (v.contains(u',')) {
    v.remove(u'.');
    v.replace(u',', u'.');
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) throw Falha{QStringLiteral("número inválido \"%1\"").arg(v)};
  return d;
}

TDate Data(const QString& v)
{
  const QString t = v.trimmed();
  static const QRegularExpression br(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
  static const QRegularExpression iso(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}))"));
  int a = 0, m = 0, d = 0;
  if (const auto x = br.match(t); x.hasMatch()) {
    d = x.captured(1).toInt(), m = x.captured(2).toInt(), a = x.captured(3).toInt();
  } else if (const auto y = iso.match(t); y.hasMatch()) {
    a = y.captured(1).toInt(), m = y.captured(2).toInt(), d = y.captured(3).toInt();
  } else {
    throw Falha{QStringLiteral("data inválida \"%1\"").arg(v)};
  }
  double out = 0;
  if (!TryEncodeDate(a, m, d, out)) throw Falha{QStringLiteral("data inválida \"%1\"").arg(v)};
  return TDate(out);
}

int Inteiro(const QString& v)
{
  bool ok = false;
  const int n = v.trimmed().toInt(&ok);
  if (!ok) throw Falha{QStringLiteral("número inteiro inválido \"%1\"").arg(v)};
  return n;
}

enum class Tipo { Texto, Logico, Numero, Data, Inteiro };

// A column of a loaded table: its name, and the title the published export gives it when that differs.
struct Coluna {
  const char* nome;
  Tipo tipo;
  const char* titulo = nullptr;
};

void Atribui(db::Param& p, Tipo tipo, const QString& v)
{
  switch (tipo) {
  case Tipo::Texto: p.SetAsString(v); break;
  case Tipo::Logico: p.SetAsBoolean(Logico(v)); break;
  case Tipo::Numero: p.SetAsFloat(Numero(v)); break;
  case Tipo::Data: p.SetAsDate(Data(v)); break;
  case Tipo::Inteiro: p.SetAsInteger(Inteiro(v)); break;
  }
}

// The published classification table: the table's own column names and the titles of the published export.
const std::vector<Coluna>& ColunasClassTrib()
{
  static const std::vector<Coluna> c = {
      {"cst", Tipo::Texto, "cstibscbs"},
      {"cclasstrib", Tipo::Texto},
      {"descricaoclasstrib", Tipo::Texto, "nomecclasstrib"},
      {"predibs", Tipo::Numero},
      {"predcbs", Tipo::Numero},
      {"indtribregular", Tipo::Logico, "indgtribregular"},
      {"indcredpresoper", Tipo::Logico, "indgcredpresoper"},
      {"indestornocred", Tipo::Logico, "indgestornocred"},
      {"monofasiasujeitaretencao", Tipo::Logico, "indgmonoreten"},
      {"monofasiaretidaant", Tipo::Logico, "indgmonoret"},
      {"monofasiapadrao", Tipo::Logico, "indgmonopadrao"},
      {"monofasiadiferimento", Tipo::Logico, "indgmonodif"},
      {"publicacao", Tipo::Data, "dataatualizacao"},
      {"iniciovigencia", Tipo::Data, "dinivig"},
      {"fimvigencia", Tipo::Data, "dfimvig"},
      {"tipoaliquota", Tipo::Texto, "tipodealiquota"},
      {"indnfe", Tipo::Logico},
      {"indnfce", Tipo::Logico},
      {"indcte", Tipo::Logico},
      {"indcteos", Tipo::Logico},
      {"indbpe", Tipo::Logico},
      {"indnf3e", Tipo::Logico},
      {"indnfcom", Tipo::Logico},
      {"indnfse", Tipo::Logico},
      {"indbpetm", Tipo::Logico},
      {"indbpeta", Tipo::Logico},
      {"indnfag", Tipo::Logico},
      {"indnfsvia", Tipo::Logico},
      {"indnfabi", Tipo::Logico},
      {"indnfgas", Tipo::Logico},
      {"inddere", Tipo::Logico},
      {"indpercentualdiferencabiocombustivel", Tipo::Logico},
      {"inddir", Tipo::Logico},
      {"indduimp", Tipo::Logico},
      {"tiporeceitabrutasn", Tipo::Texto},
      {"anexo", Tipo::Inteiro},
      {"link", Tipo::Texto},
  };
  return c;
}

const std::vector<Coluna>& ColunasAnexo()
{
  static const std::vector<Coluna> c = {
      {"nroanexo", Tipo::Inteiro},
      {"codigo", Tipo::Texto},
      {"tipo", Tipo::Texto},
      {"descricao", Tipo::Texto},
  };
  return c;
}

// Replaces the whole content of a table by the rows of a text export: UTF-8, fields separated by ";" or
// ",", the first line the titles (a title the table does not know is passed over). An empty cell leaves
// the column to its default. The obligatory columns must have a title and a value on every row. All rows
// or none; returns the rows stored.
int CarregaTabela(const QString& arquivo, const QString& descricao, const char* tabela,
                  const std::vector<Coluna>& colunas, std::initializer_list<const char*> obrigatorias,
                  db::Connection* conn)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("%1 %2 não pôde ser lida: %3").arg(descricao, arquivo, f.errorString()));
  QString texto = QString::fromUtf8(f.readAll());
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const QStringList linhas = texto.split(u'\n');
  if (linhas.isEmpty() || linhas[0].trimmed().isEmpty())
    throw Exception(QStringLiteral("%1 %2 sem a linha de títulos").arg(descricao, arquivo));
  const QChar sep = linhas[0].count(u';') >= linhas[0].count(u',') ? QChar(u';') : QChar(u',');
  std::vector<const Coluna*> posicoes;
  for (const QString& t : Campos(linhas[0], sep)) {
    const QString k = Chave(t);
    const Coluna* achada = nullptr;
    for (const Coluna& c : colunas) {
      if (k == QLatin1String(c.nome) || (c.titulo && k == QLatin1String(c.titulo))) achada = &c;
    }
    posicoes.push_back(achada);
  }
  for (const char* o : obrigatorias) {
    const bool tem = std::any_of(posicoes.begin(), posicoes.end(),
                                 [&](const Coluna* c) { return c && qstrcmp(c->nome, o) == 0; });
    if (!tem) throw Exception(QStringLiteral("%1 %2 sem a coluna %3").arg(descricao, arquivo, QLatin1String(o)));
  }

  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("CarregaTabela %1").arg(QLatin1String(tabela)));
  return EmTransacao(c, [&] {
    c->ExecSQL(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
    int gravadas = 0;
    for (qsizetype n = 1; n < linhas.size(); ++n) {
      if (linhas[n].trimmed().isEmpty()) continue;
      const QStringList v = Campos(linhas[n], sep);
      try {
        QStringList nomes;
        std::vector<std::pair<const Coluna*, QString>> valores;
        for (size_t i = 0; i < posicoes.size() && qsizetype(i) < v.size(); ++i) {
          const Coluna* col = posicoes[i];
          if (!col || v[qsizetype(i)].isEmpty() || nomes.contains(QLatin1String(col->nome))) continue;
          nomes << QLatin1String(col->nome);
          valores.emplace_back(col, v[qsizetype(i)]);
        }
        for (const char* o : obrigatorias)
          if (!nomes.contains(QLatin1String(o))) throw Falha{QStringLiteral("sem o valor de %1").arg(QLatin1String(o))};
        db::Query q(c);
        q.SetSQL(QStringLiteral("insert into %1 (%2) values (:%3)")
                     .arg(QLatin1String(tabela), nomes.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", :"))));
        for (const auto& [col, valor] : valores) Atribui(q.ParamByName(QLatin1String(col->nome)), col->tipo, valor);
        q.ExecSQL();
      } catch (const Falha& x) {
        throw Exception(QStringLiteral("%1, linha %2: %3").arg(descricao).arg(n + 1).arg(x.motivo));
      }
      ++gravadas;
    }
    return gravadas;
  });
}

} // namespace

ibvDAO<TRT_CClasstrib> TController_RT_CClasstrib::GetDao(db::Connection* conn)
{
  return NewDAO<TRT_CClasstrib>(conn, true);
}

std::unique_ptr<TRT_CClasstrib> TController_RT_CClasstrib::Get(const QString& cclasstrib,
                                                               db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(CampoValor(&TRT_CClasstrib::Cclasstrib, cclasstrib));
  dao->Find(0);
  return dao->First();
}

bool TController_RT_CClasstrib::ExigeTribRegular(const QString& cclasstrib, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->Campos({&TRT_CClasstrib::Indtribregular});
  dao->AddWhere(CampoValor(&TRT_CClasstrib::Cclasstrib, cclasstrib));
  dao->Find(0);
  return dao->First()->Indtribregular;
}

int64_t TController_RT_CClasstrib::Quantidade(db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_RT_CClasstrib.Quantidade")));
  q.SetSQL(QStringLiteral("select count(*) from rt_cclasstrib"));
  q.Open();
  return q.Fields(0).AsLargeInt();
}

int TController_RT_CClasstrib::CarregaTabelaPublicada(const QString& arquivo, db::Connection* conn)
{
  return CarregaTabela(arquivo, QStringLiteral("Tabela de classificação tributária"), "rt_cclasstrib",
                       ColunasClassTrib(), {"cclasstrib"}, conn);
}

int TController_RT_CClasstrib::CarregaAnexos(const QString& arquivo, db::Connection* conn)
{
  return CarregaTabela(arquivo, QStringLiteral("Tabela de anexos da classificação tributária"), "rt_anexo",
                       ColunasAnexo(), {"nroanexo", "codigo", "tipo"}, conn);
}
