#pragma once
// Window tests over the schema database: the main data module with till 1 open, the test's presenter,
// statements on a connection of their own, and a window shown with the focus. The test's SetUp writes
// its rows and then calls AbreCaixa.
#include "frame/bvGanchos.h"
#include "frame/uDM1.h"
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace bvtest {

class JanelaCaixa : public ::testing::Test {
protected:
  std::unique_ptr<TDM1> dm;
  std::shared_ptr<PresenterTeste> presenter = PresenterTeste::Instala();

  void AbreCaixa(int codcaixa = 1)
  {
    dm = std::make_unique<TDM1>();
    SetCoordinates(dm->ZConnection1, PgSchema());
    dm->ZConnection1.Connect();
    dm->QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
    dm->QCaixa.Open();
  }
  void TearDown() override
  {
    dm.reset();
    bv::EsvaziaGanchos();
    bv::ui::SetPresenter(nullptr);
  }
  static void Executa(const QString& sql)
  {
    bv::db::Connection c;
    SetCoordinates(c, PgSchema());
    c.Connect();
    c.ExecSQL(sql);
  }
  static QString Valor(const QString& sql)
  {
    bv::db::Connection c;
    SetCoordinates(c, PgSchema());
    c.Connect();
    bv::db::Query q(&c);
    q.SetSQL(sql);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
  }
  static void Mostra(QWidget& w)
  {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow(); // no window manager under Xvfb: the window asks for the focus itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
  }
};

} // namespace bvtest
