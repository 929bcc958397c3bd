#include "fiscal/tax/Controller.RT_CClasstrib.h"

#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <functional>

using namespace bv;
using T = TRT_CClasstrib;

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
  if (k.isEmpty() || k == u"0" || k == u"nao" || k == u"n" || k == u"false") return false;
  if (k == u"1" || k == u"sim" || k == u"s" || k == u"x" || k == u"true") return true;
  throw Falha{QStringLiteral("valor lógico inválido \"%1\"").arg(v)};
}

double Numero(QString v)
{
  v.remove(u'%');
  v = v.trimmed();
  if (v.isEmpty()) return 0;
  if (v.contains(u',')) {
    v.remove(u'.');
    v.replace(u',', u'.');
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) throw Falha{QStringLiteral("número inválido \"%1\"").arg(v)};
  return d;
}

Nullable<TDate> Data(const QString& v)
{
  const QString t = v.trimmed();
  if (t.isEmpty()) return {};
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

using Atribui = std::function<void(T&, const QString&)>;

Atribui Booleano(bool T::*m)
{
  return [m](T& e, const QString& v) { e.*m = Logico(v); };
}

// The published titles (and this table's own column names) and what each fills.
const QHash<QString, Atribui>& Colunas()
{
  static const QHash<QString, Atribui> c = [] {
    QHash<QString, Atribui> h;
    const auto texto = [](QString T::*m) { return [m](T& e, const QString& v) { e.*m = v; }; };
    for (const char* k : {"cstibscbs", "cst"}) h.insert(QLatin1String(k), texto(&T::Cst));
    h.insert(QStringLiteral("cclasstrib"), texto(&T::Cclasstrib));
    for (const char* k : {"nomecclasstrib", "descricaoclasstrib"})
      h.insert(QLatin1String(k), texto(&T::Descricaoclasstrib));
    for (const char* k : {"tipodealiquota", "tipoaliquota"}) h.insert(QLatin1String(k), texto(&T::Tipoaliquota));
    h.insert(QStringLiteral("tiporeceitabrutasn"), texto(&T::Tiporeceitabrutasn));
    h.insert(QStringLiteral("link"), texto(&T::Link));
    h.insert(QStringLiteral("predibs"), [](T& e, const QString& v) { e.Predibs = Numero(v); });
    h.insert(QStringLiteral("predcbs"), [](T& e, const QString& v) { e.Predcbs = Numero(v); });
    const std::pair<const char*, bool T::*> logicos[] = {
        {"indgtribregular", &T::Indtribregular},
        {"indtribregular", &T::Indtribregular},
        {"indgcredpresoper", &T::Indcredpresoper},
        {"indcredpresoper", &T::Indcredpresoper},
        {"indgestornocred", &T::Indestornocred},
        {"indestornocred", &T::Indestornocred},
        {"indgmonopadrao", &T::Monofasiapadrao},
        {"monofasiapadrao", &T::Monofasiapadrao},
        {"indgmonoreten", &T::Monofasiasujeitaretencao},
        {"monofasiasujeitaretencao", &T::Monofasiasujeitaretencao},
        {"indgmonoret", &T::Monofasiaretidaant},
        {"monofasiaretidaant", &T::Monofasiaretidaant},
        {"indnfe", &T::Indnfe},
        {"indnfce", &T::Indnfce},
        {"indcte", &T::Indcte},
        {"indcteos", &T::Indcteos},
        {"indbpe", &T::Indbpe},
        {"indnf3e", &T::Indnf3e},
        {"indnfcom", &T::Indnfcom},
        {"indnfse", &T::Indnfse},
        {"indbpetm", &T::Indbpetm},
        {"indbpeta", &T::Indbpeta},
        {"indnfag", &T::Indnfag},
        {"indnfsvia", &T::Indnfsvia},
        {"indnfabi", &T::Indnfabi},
        {"indnfgas", &T::Indnfgas},
        {"inddere", &T::Inddere},
        {"inddir", &T::Inddir},
        {"indduimp", &T::Indduimp},
    };
    for (const auto& [k, m] : logicos) h.insert(QLatin1String(k), Booleano(m));
    for (const char* k : {"dinivig", "iniciovigencia"})
      h.insert(QLatin1String(k), [](T& e, const QString& v) { e.Iniciovigencia = Data(v).GetValueOrDefault(); });
    for (const char* k : {"dfimvig", "fimvigencia"})
      h.insert(QLatin1String(k), [](T& e, const QString& v) { e.Fimvigencia = Data(v); });
    for (const char* k : {"publicacao", "dataatualizacao"})
      h.insert(QLatin1String(k), [](T& e, const QString& v) { e.Publicacao = Data(v).GetValueOrDefault(); });
    h.insert(QStringLiteral("anexo"), [](T& e, const QString& v) {
      if (v.trimmed().isEmpty()) {
        e.Anexo = nullptr;
        return;
      }
      bool ok = false;
      const int n = v.trimmed().toInt(&ok);
      if (!ok) throw Falha{QStringLiteral("anexo inválido \"%1\"").arg(v)};
      e.Anexo = n;
    });
    return h;
  }();
  return c;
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
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Tabela de classificação tributária %1 não pôde ser lida: %2")
                        .arg(arquivo, f.errorString()));
  QString texto = QString::fromUtf8(f.readAll());
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const QStringList linhas = texto.split(u'\n');
  if (linhas.isEmpty() || linhas[0].trimmed().isEmpty())
    throw Exception(QStringLiteral("Tabela de classificação tributária %1 sem a linha de títulos").arg(arquivo));
  const QChar sep = linhas[0].count(u';') >= linhas[0].count(u',') ? QChar(u';') : QChar(u',');
  std::vector<const Atribui*> colunas;
  int posCodigo = -1;
  for (const QString& t : Campos(linhas[0], sep)) {
    const QString k = Chave(t);
    if (k == u"cclasstrib") posCodigo = int(colunas.size());
    const auto it = Colunas().constFind(k);
    colunas.push_back(it == Colunas().constEnd() ? nullptr : &*it);
  }
  if (posCodigo < 0)
    throw Exception(QStringLiteral("Tabela de classificação tributária %1 sem a coluna cClassTrib").arg(arquivo));

  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_RT_CClasstrib.CarregaTabelaPublicada"));
  return EmTransacao(c, [&] {
    int gravadas = 0;
    for (qsizetype n = 1; n < linhas.size(); ++n) {
      if (linhas[n].trimmed().isEmpty()) continue;
      const QStringList v = Campos(linhas[n], sep);
      const QString codigo = posCodigo < v.size() ? v[posCodigo].trimmed() : QString();
      try {
        if (codigo.isEmpty()) throw Falha{QStringLiteral("sem o código cClassTrib")};
        auto e = Get(codigo, c);
        for (size_t i = 0; i < colunas.size() && qsizetype(i) < v.size(); ++i)
          if (colunas[i]) (*colunas[i])(*e, v[qsizetype(i)]);
        e->Cclasstrib = codigo;
        GetDao(c)->InsertOrUpdate(*e, 0);
      } catch (const Falha& x) {
        throw Exception(QStringLiteral("Tabela de classificação tributária, linha %1: %2").arg(n + 1).arg(x.motivo));
      }
      ++gravadas;
    }
    return gravadas;
  });
}
