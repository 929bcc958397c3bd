// The bare program of the start-up benchmark: a window with the login's controls (the four lamps with
// their captions, the two labelled edits, the two buttons and the F10 caption) and no database. It reports
// when it is shown and, once its event loop ran (where the login's opening runs), lights its lamps and
// reports it ready, through the login's Qt logging lines; then it ends.
#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcJanela, "bv.login", QtWarningMsg)

class Lampada final : public QWidget {
public:
  Lampada() { setFixedSize(16, 16); }
  bool verde = false;

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(verde ? QColor(0, 160, 0) : QColor(220, 0, 0));
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
  }
};

class Janela final : public QDialog {
public:
  Janela() : QDialog(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
  {
    setWindowTitle(QStringLiteral("Taliscope Frente De Caixa"));
    auto* campos = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    int i = 0;
    for (const char* legenda : {"Banco de Dados", "NFC-e", "TEF", "Balança"}) {
      auto* caixa = new QWidget;
      auto* l = new QHBoxLayout(caixa);
      l->setContentsMargins(0, 0, 0, 0);
      lampadas.push_back(new Lampada);
      l->addWidget(lampadas.back());
      l->addWidget(new QLabel(QString::fromUtf8(legenda)));
      l->addStretch();
      grade->addWidget(caixa, i / 2, i % 2);
      ++i;
    }
    campos->addLayout(grade);
    campos->addWidget(new QLabel(QStringLiteral("Usuário")));
    campos->addWidget(usuario = new QLineEdit);
    campos->addWidget(new QLabel(QStringLiteral("Senha")));
    auto* senha = new QLineEdit;
    senha->setEchoMode(QLineEdit::Password);
    campos->addWidget(senha);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QPushButton(QStringLiteral("Confirmar")));
    botoes->addWidget(new QPushButton(QStringLiteral("Cancelar")));
    campos->addLayout(botoes);
    campos->addWidget(new QLabel(QStringLiteral("F10 - Menu Fiscal ")));
    resize(360, 260);
  }
  std::vector<Lampada*> lampadas;
  QLineEdit* usuario;

protected:
  void showEvent(QShowEvent* e) override
  {
    QDialog::showEvent(e);
    qCInfo(lcJanela, "janela de login exibida");
    QTimer::singleShot(0, this, [this] {
      usuario->setFocus();
      for (Lampada* l : lampadas) {
        l->verde = true;
        l->update();
      }
      qCInfo(lcJanela, "janela de login pronta");
      // Its work is done: started alone (scripts/bench.sh runs every program of the tree), it ends.
      QTimer::singleShot(0, this, &QDialog::accept);
    });
  }
};

} // namespace

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  Janela w;
  return w.exec();
}
