#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <vector>

namespace bv::ui {

QHBoxLayout* LinhaBotoes(std::initializer_list<QWidget*> botoes)
{
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  for (QWidget* b : botoes)
    linha->addWidget(b);
  return linha;
}

void TelaCheia(QWidget* janela)
{
  if (const QScreen* tela = QGuiApplication::primaryScreen()) janela->setGeometry(tela->geometry());
  janela->setWindowState(janela->windowState() | Qt::WindowFullScreen);
}

void TomaTeclado(QWidget* janela)
{
  janela->raise();
  janela->activateWindow();
  janela->setFocus();
}

namespace {

// What a key does to the focused edit.
void Digita(const QString& tecla)
{
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (!e || e->isReadOnly()) return;
  if (tecla == u"←")
    e->backspace();
  else if (tecla == u"Limpar")
    e->clear();
  else if (tecla == u"Enter") {
    // Confirms the edit as the keyboard's Enter does, to whatever handles the key there.
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(e, &aperta);
    if (QApplication::focusWidget() == e) QApplication::sendEvent(e, &solta);
  } else
    e->insert(tecla);
}

QPushButton* Tecla(QWidget* teclado, const QString& rotulo, const QString& nome)
{
  auto* b = new QPushButton(rotulo, teclado);
  b->setObjectName(QStringLiteral("tecla") + nome);
  b->setFocusPolicy(Qt::NoFocus);
  b->setMinimumHeight(40);
  return b;
}

} // namespace

TTouchKeyboard::TTouchKeyboard(QWidget* parent) : TTouchKeyboard(TLayoutTeclado::Numerico, parent) {}

TTouchKeyboard::TTouchKeyboard(TLayoutTeclado layout, QWidget* parent) : QWidget(parent)
{
  auto* teclas = new QGridLayout(this);
  if (layout == TLayoutTeclado::Numerico) {
    const QStringList rotulos = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "←", "0", "Limpar"};
    for (int i = 0; i < rotulos.size(); ++i) {
      QPushButton* b = Tecla(this, rotulos[i], QString::number(i));
      teclas->addWidget(b, i / 3, i % 3);
      connect(b, &QPushButton::clicked, this, [r = rotulos[i]] { Digita(r); });
    }
    // The decimal comma and Enter, which confirms the amount typed.
    QPushButton* virgula = Tecla(this, QStringLiteral(","), QStringLiteral("Virgula"));
    teclas->addWidget(virgula, 4, 0);
    connect(virgula, &QPushButton::clicked, this, [] { Digita(QStringLiteral(",")); });
    QPushButton* enter = Tecla(this, QStringLiteral("Enter"), QStringLiteral("Enter"));
    teclas->addWidget(enter, 4, 1, 1, 2);
    connect(enter, &QPushButton::clicked, this, [] { Digita(QStringLiteral("Enter")); });
    return;
  }
  // Each key two columns wide, the rows shifted by one column as on a real keyboard.
  teclas->setSpacing(2);
  struct Simbolo {
    const char* sinal;
    const char* nome;
  };
  const Simbolo simbolos[] = {
      {",", "Virgula"}, {".", "Ponto"}, {"-", "Hifen"}, {"@", "Arroba"}, {"/", "Barra"}};
  const QStringList linhas = {QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"),
                              QStringLiteral("ASDFGHJKLÇ"), QStringLiteral("ZXCVBNM")};
  std::vector<QPushButton*> letras;
  for (int l = 0; l < linhas.size(); ++l) {
    int coluna = l;
    for (const QChar c : linhas[l]) {
      QPushButton* b = Tecla(this, QString(c), QString(c));
      teclas->addWidget(b, l, coluna, 1, 2);
      coluna += 2;
      if (c.isLetter()) {
        b->setText(QString(c.toLower()));
        letras.push_back(b);
      }
      connect(b, &QPushButton::clicked, this, [b] { Digita(b->text()); });
    }
    if (l == 0) {
      QPushButton* apaga = Tecla(this, QStringLiteral("←"), QStringLiteral("Apaga"));
      teclas->addWidget(apaga, l, coluna, 1, 3);
      connect(apaga, &QPushButton::clicked, this, [] { Digita(QStringLiteral("←")); });
    }
    if (l == 3)
      for (const Simbolo& s : simbolos) {
        QPushButton* b = Tecla(this, QString::fromUtf8(s.sinal), QString::fromLatin1(s.nome));
        teclas->addWidget(b, l, coluna, 1, 2);
        coluna += 2;
        connect(b, &QPushButton::clicked, this, [b] { Digita(b->text()); });
      }
  }
  QPushButton* maiusc = Tecla(this, QStringLiteral("Maiúsc"), QStringLiteral("Maiusculas"));
  maiusc->setCheckable(true);
  teclas->addWidget(maiusc, 4, 0, 1, 4);
  connect(maiusc, &QPushButton::toggled, this, [this, letras](bool v) {
    maiusculas_ = v;
    for (QPushButton* b : letras)
      b->setText(v ? b->text().toUpper() : b->text().toLower());
  });
  QPushButton* espaco = Tecla(this, QStringLiteral(" "), QStringLiteral("Espaco"));
  teclas->addWidget(espaco, 4, 4, 1, 14);
  connect(espaco, &QPushButton::clicked, this, [] { Digita(QStringLiteral(" ")); });
  QPushButton* limpa = Tecla(this, QStringLiteral("Limpar"), QStringLiteral("Limpar"));
  teclas->addWidget(limpa, 4, 18, 1, 4);
  connect(limpa, &QPushButton::clicked, this, [] { Digita(QStringLiteral("Limpar")); });
}

TKitEnterTab::TKitEnterTab(QWidget* Janela) : QObject(Janela), janela_(Janela)
{
  // The application's filter sees the key before the focused edit does; only edits of this window count.
  qApp->installEventFilter(this);
}

bool TKitEnterTab::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  auto* edit = qobject_cast<QLineEdit*>(o);
  if (!edit || edit->window() != janela_->window()) return false;
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(edit, &tab);
  return true;
}

} // namespace bv::ui
