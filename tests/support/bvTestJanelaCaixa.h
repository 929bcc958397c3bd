#pragma once
// Window tests over the schema database: the till's station on till 1 (the test's own, or the main data
// module: bvTestCaixa.h), the test's presenter, and a window shown with the focus. The
// test's SetUp writes its rows and then calls AbreCaixa; its statements and reads go through
// bvTestConnection.h (bvtest::sql).
#include "frame/bvGanchos.h"
#include "support/bvTestCaixa.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace bvtest {

class JanelaCaixa : public Caixa {
protected:
  // The program's login on the station: the operator "ana" (employee 5, an administrator).
  void EntraOperador()
  {
    Executa("delete from funcionario where codfuncionario = 5; insert into funcionario (codfuncionario, usuario, "
            "senha, nome, administrador, inativo) values (5, 'ana', 'x', 'Ana Operadora', true, false)");
    Caixa::EntraOperador(QStringLiteral("ana"));
  }
  static void Mostra(QWidget& w)
  {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow(); // no window manager under Xvfb: the window asks for the focus itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
  }
  // A key as the platform sends it: to the focused control of the window that has the keyboard.
  static void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
  {
    QWindow* w = QGuiApplication::focusWindow();
    ASSERT_TRUE(w) << "the keyboard reaches no window";
    QTest::keyClick(w, k, m);
  }
  // Whether the window has the keyboard, on that control.
  static bool TemTeclado(const QWidget* janela, const QWidget* controle)
  {
    return QGuiApplication::focusWindow() == janela->windowHandle() && QApplication::focusWidget() == controle;
  }
};

} // namespace bvtest
