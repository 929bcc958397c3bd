#pragma once
// What the tests of the frame's routines share: a presenter that answers by the message text, the till
// row and settings rows as real datasets on the test server, a program folder of their own.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"
#include "frame/bvPrograma.h"
#include "support/bvTestDb.h"
#include "frame/uFuncoesUteis.h"

#include <QDir>
#include <QMap>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
  *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace frameteste {

// Answers each prompt by its text (false for an unknown text) and keeps every prompt it was shown.
class PresenterTeste final : public bv::ui::Presenter {
public:
  QMap<QString, bool> respostas;
  std::vector<bv::ui::Prompt> vistos;
  QStringList excecoes;
  bool Mostrar(const bv::ui::Prompt& p) override
  {
    vistos.push_back(p);
    return respostas.value(p.Texto, false);
  }
  void MostrarExcecao(const QString& m) override { excecoes << m; }
};

// The till row and the configuracao row as one-row selects on the test server, installed as the readers
// of the helper routines.
class Linhas {
public:
  Linhas()
  {
    const auto& pg = bvtest::Pg();
    conn.SetServer(pg.host);
    conn.SetPort(pg.port);
    conn.SetUsername(pg.user);
    conn.SetPassword(pg.password);
    conn.SetDatabase(pg.database);
  }
  ~Linhas() { TFuncoesUteis::SetLeitores({}); }
  // colunas: the select list, such as "false as pdvoffline, true as pdvcomandatouch".
  void Caixa(const QString& colunas) { Abre(caixa, colunas); }
  void Configuracao(const QString& colunas) { Abre(config, colunas); }
  void Instala()
  {
    TFuncoesUteis::TLeitores l;
    l.QCaixa = [this] { return &caixa; };
    l.QConfiguracao = [this] { return &config; };
    l.AlertaTelaCheia = alertaTelaCheia;
    l.TempoExibicaoAlertaAutoAtendimento = tempoAlerta;
    TFuncoesUteis::SetLeitores(l);
  }

  bv::db::Connection conn;
  bv::db::Query caixa{&conn};
  bv::db::Query config{&conn};
  std::function<bool()> alertaTelaCheia;
  std::function<int32_t()> tempoAlerta;

private:
  static void Abre(bv::db::Query& q, const QString& colunas)
  {
    q.Close();
    q.SetSQL(QStringLiteral("select ") + colunas);
    q.Open();
  }
};

// A program folder of the test's own: arquivo.ini, the error log and the sounds live there.
class PastaPrograma {
public:
  explicit PastaPrograma(const QString& nome)
  {
    pasta = bvtest::TempDir() + u'/' + nome + u'/';
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("TaliscopePDV"));
  }
  ~PastaPrograma() { bv::app::SetArquivoPrograma(QString()); }
  QString pasta; // with a trailing "/"
};

} // namespace frameteste
