#include "platform/ui/bvComponentes.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QAbstractItemView>
#include <QProxyStyle>
#include <QPushButton>
#include <QToolButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QHeaderView>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVariant>

#include <utility>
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

QToolButton* BotaoComFigura(const QString& texto, const QIcon& figura, QWidget* dono)
{
  auto* b = new QToolButton(dono);
  b->setText(texto);
  b->setIcon(figura);
  b->setIconSize(QSize(32, 32));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

QToolButton* BotaoComFigura(const QString& texto, QStyle::StandardPixmap figura, const char* nome,
                            QWidget* dono)
{
  QToolButton* b =
      BotaoComFigura(texto, (dono ? dono->style() : QApplication::style())->standardIcon(figura), dono);
  b->setObjectName(QLatin1String(nome));
  return b;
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

void CampoValor(QLineEdit* Campo, int Casas)
{
  // Up to 15 digits with their thousands' dots before the comma: the largest amount a Currency holds.
  QString padrao = QStringLiteral("[0-9.]{0,19}");
  if (Casas > 0) padrao += QStringLiteral("(,[0-9]{0,%1})?").arg(Casas);
  Campo->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), Campo));
}

void LarguraPara(QLineEdit* Campo, const QString& Amostra)
{
  QStyleOptionFrame o;
  o.initFrom(Campo);
  o.lineWidth = Campo->hasFrame() ? Campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, Campo) : 0;
  const QFontMetrics m(Campo->font());
  // The edit's own text margins (2 on each side) and its cursor.
  const QSize conteudo(m.horizontalAdvance(Amostra) + 4 + 2 + Campo->textMargins().left() + Campo->textMargins().right(),
                       m.height());
  const int largura = Campo->style()->sizeFromContents(QStyle::CT_LineEdit, &o, conteudo, Campo).width();
  Campo->setMinimumWidth(qMax(Campo->minimumWidth(), largura));
}

namespace {

// Windows that come and go with their owner's keyboard (menus, combo lists, tips) are not counted; tool
// windows are dialogs of their own.
bool JanelaComum(const QWidget* w)
{
  if (!w->isWindow()) return false;
  const Qt::WindowType t = w->windowType();
  return t == Qt::Window || t == Qt::Dialog || t == Qt::Sheet || t == Qt::Tool;
}

// A closed window hands the keyboard back to the one below it. A key held down repeats only in the window
// where it was pressed: the repeats of the Esc or Enter that closed a window never reach the next one.
class TDevolveTeclado final : public QObject {
public:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) return RepeticaoAlheia(w, e);
    if (e->type() == QEvent::KeyRelease) {
      const auto* k = static_cast<QKeyEvent*>(e);
      soltura_ = {k->key(), k->timestamp()};
    }
    if (e->type() == QEvent::WindowActivate && JanelaComum(w)) {
      std::erase(ordem_, w);
      ordem_.push_back(w);
    } else if (e->type() == QEvent::Hide && JanelaComum(w) && !e->spontaneous()) {
      // Decided once the closing is over: the code that closed it may open the next window itself.
      QPointer<QWidget> pai = w->parentWidget() ? w->parentWidget()->window() : nullptr;
      QMetaObject::invokeMethod(this, [this, pai] { Devolve(pai); }, Qt::QueuedConnection);
    }
    return false;
  }

private:
  bool RepeticaoAlheia(QWidget* w, QEvent* e)
  {
    const auto* k = static_cast<QKeyEvent*>(e);
    // On X11 only the first repeat is marked; the others come as a release and a press of one instant.
    if (k->isAutoRepeat()) repetida_ = k->key();
    const bool repeticao = k->isAutoRepeat() ||
                           (repetida_ == k->key() && soltura_ == std::pair{k->key(), k->timestamp()});
    if (!repeticao) {
      repetida_ = 0;
      if (e->type() == QEvent::KeyPress) {
        tecla_ = k->key();
        janelaTecla_ = w->window();
      }
      return false;
    }
    return k->key() != tecla_ || janelaTecla_ != w->window();
  }

  void Devolve(QWidget* pai)
  {
    std::erase_if(ordem_, [](const QPointer<QWidget>& j) { return j.isNull(); });
    if (const QWidget* ativa = QApplication::activeWindow(); ativa && ativa->isVisible()) return;
    QWidget* alvo = QApplication::activeModalWidget();
    if (!alvo && pai && pai->isVisible()) alvo = pai;
    for (auto i = ordem_.rbegin(); !alvo && i != ordem_.rend(); ++i)
      if ((*i)->isVisible() && JanelaComum(*i)) alvo = *i;
    // A window never active yet (the main window after the login).
    if (!alvo)
      for (QWidget* j : QApplication::topLevelWidgets())
        if (j->isVisible() && JanelaComum(j)) alvo = j;
    if (!alvo) return;
    alvo->activateWindow();
    // The control that had the focus, when it still can take it.
    if (QWidget* f = alvo->focusWidget(); f && f->isVisible() && f->isEnabled()) f->setFocus(Qt::ActiveWindowFocusReason);
  }

  std::vector<QPointer<QWidget>> ordem_;
  int tecla_ = 0;
  QPointer<QWidget> janelaTecla_;
  std::pair<int, quint64> soltura_{0, 0}; // the last key released and when
  int repetida_ = 0;                       // the key repeating since its first, marked, repeat
};

// What a key does to the focused edit; Enter also reaches a focused pick-only list (a choice confirmed).
void Digita(const QString& tecla)
{
  QWidget* foco = QApplication::focusWidget();
  auto* e = qobject_cast<QLineEdit*>(foco);
  const auto* lista = qobject_cast<QComboBox*>(foco);
  if (tecla == u"Enter" && (e ? !e->isReadOnly() : lista && !lista->isEditable())) {
    // As the keyboard's Enter does, to whatever handles the key there.
    QKeyEvent aperta(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(foco, &aperta);
    if (QApplication::focusWidget() == foco) QApplication::sendEvent(foco, &solta);
    return;
  }
  if (!e || e->isReadOnly()) return;
  if (tecla == u"←")
    e->backspace();
  else if (tecla == u"Limpar")
    e->clear();
  else if (tecla != u"Enter")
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

QColor CorMolduraFoco() { return QColor(0x00, 0x78, 0xD7); }

QWidget* ControleDoFoco(QWidget* w)
{
  // A tab bar is framed alone: the pages below are not what its keys move.
  while (w && !w->isWindow() && !qobject_cast<QTabBar*>(w) && w->parentWidget() &&
         w->parentWidget()->focusProxy() == w)
    w = w->parentWidget();
  return w;
}

int LarguraNegrito(const QWidget* w)
{
  QFont negrito = w->font();
  negrito.setBold(true);
  const QFontMetrics normal(w->font()), forte(negrito);
  // Measured as the controls measure their captions (rounded up).
  const auto acrescimo = [&](const QString& t) {
    return forte.size(Qt::TextShowMnemonic, t).width() - normal.size(Qt::TextShowMnemonic, t).width();
  };
  int largura = w->sizeHint().width();
  if (const auto* rotulo = qobject_cast<const QLabel*>(w)) return largura + qMax(0, acrescimo(rotulo->text()));
  if (const auto* botao = qobject_cast<const QAbstractButton*>(w)) return largura + qMax(0, acrescimo(botao->text()));
  if (const auto* lista = qobject_cast<const QComboBox*>(w)) {
    // The list's own width comes from its longest choice; measured here in bold, whatever the list kept.
    int texto = 0;
    bool icone = false;
    for (int i = 0; i < lista->count(); ++i) {
      texto = qMax(texto, forte.size(Qt::TextSingleLine, lista->itemText(i)).width());
      icone = icone || !lista->itemIcon(i).isNull();
    }
    QStyleOptionComboBox opcao;
    opcao.initFrom(lista);
    opcao.editable = lista->isEditable();
    opcao.frame = lista->hasFrame();
    const QSize conteudo(texto + (icone ? lista->iconSize().width() + 4 : 0), forte.height());
    const int medida = lista->style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, conteudo, lista).width();
    return qMax(largura, medida);
  }
  return largura;
}

namespace {

// A width fixed by its window stays as it is.
void ReservaLargura(QWidget* w)
{
  if (!w->font().bold()) w->setMinimumWidth(qMin(w->maximumWidth(), qMax(w->minimumWidth(), LarguraNegrito(w))));
}

} // namespace

void ReservaNegrito(QWidget* w)
{
  ReservaLargura(w);
  // A list filled later reserves again for its new choices.
  auto* lista = qobject_cast<QComboBox*>(w);
  if (!lista || lista->property("bvReservaNegrito").toBool()) return;
  lista->setProperty("bvReservaNegrito", true);
  QPointer<QComboBox> guarda(lista);
  const auto reserva = [guarda] {
    if (guarda) ReservaLargura(guarda);
  };
  QAbstractItemModel* m = lista->model();
  QObject::connect(m, &QAbstractItemModel::rowsInserted, lista, reserva);
  QObject::connect(m, &QAbstractItemModel::modelReset, lista, reserva);
  QObject::connect(m, &QAbstractItemModel::dataChanged, lista, reserva);
}

namespace {

// The focus frame: a thick line along the edges of the control that has the keyboard, drawn over it, so it
// neither moves nor resizes anything. One for the application, moved to the control focused.
class TMolduraFoco final : public QWidget {
public:
  TMolduraFoco()
  {
    setObjectName(QStringLiteral("bvMolduraFoco"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setPen(QPen(CorMolduraFoco(), kEspessuraMolduraFoco, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const int meia = kEspessuraMolduraFoco / 2;
    p.drawRect(rect().adjusted(meia, meia, -meia - 1, -meia - 1));
  }
};

class TMarcaFocoBotoes final : public QObject {
public:
  bool eventFilter(QObject* o, QEvent* e) override
  {
    const QEvent::Type tipo = e->type();
    if (moldura_ && moldura_->isVisible()) {
      QWidget* sob = moldura_->parentWidget();
      if (tipo == QEvent::Resize && o == sob) moldura_->setGeometry(sob->rect());
      // A part of the control raised or added later (a scroll bar shown) stays under the frame.
      if ((tipo == QEvent::ChildAdded && o == sob) ||
          (tipo == QEvent::ZOrderChange && o != moldura_ && o->parent() == sob))
        moldura_->raise();
    }
    if (tipo == QEvent::Show) {
      // Only a control that can take the keyboard turns bold (an on-screen key never does).
      if (auto* w = qobject_cast<QWidget*>(o); w && Negritavel(w) && (w->focusPolicy() & Qt::TabFocus)) ReservaNegrito(w);
      return false;
    }
    if (tipo != QEvent::FocusIn && tipo != QEvent::FocusOut) return false;
    auto* b = qobject_cast<QWidget*>(o);
    if (!b || b == moldura_) return false;
    // The style draws its focus frame only after a Tab: at a till run by keys it is always drawn, also on a
    // control focused by the program (an empty pick-only list, a button with a caption bold by design).
    if (tipo == QEvent::FocusIn && !b->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
      b->window()->setAttribute(Qt::WA_KeyboardFocusChange);
      b->update();
    }
    Moldura(b, tipo == QEvent::FocusIn);
    // A pick-only list shows no focus either; an editable one has its text cursor.
    if (!Negritavel(b)) return false;
    static const char* const kMarcado = "bvNegritoDoFoco";
    static const char* const kSublinhado = "bvSublinhadoDoFoco"; // a caption bold by design is underlined
    QFont f = b->font();
    if (tipo == QEvent::FocusIn && !f.bold()) {
      ReservaNegrito(b); // the bold caption takes no room from its neighbours
      f.setBold(true);
      b->setFont(f);
      b->setProperty(kMarcado, true);
    } else if (tipo == QEvent::FocusIn && !b->property(kMarcado).toBool() && !f.underline()) {
      f.setUnderline(true);
      b->setFont(f);
      b->setProperty(kSublinhado, true);
    } else if (tipo == QEvent::FocusOut && b->property(kMarcado).toBool()) {
      f.setBold(false);
      b->setFont(f);
      b->setProperty(kMarcado, false);
    } else if (tipo == QEvent::FocusOut && b->property(kSublinhado).toBool()) {
      f.setUnderline(false);
      b->setFont(f);
      b->setProperty(kSublinhado, false);
    }
    return false;
  }

private:
  static bool Negritavel(const QWidget* w)
  {
    const auto* lista = qobject_cast<const QComboBox*>(w);
    return qobject_cast<const QPushButton*>(w) || (lista && !lista->isEditable());
  }
  void Moldura(QWidget* focado, bool entrou)
  {
    QWidget* controle = ControleDoFoco(focado);
    if (!controle || controle->isWindow()) return;
    if (!entrou) {
      if (moldura_ && moldura_->parentWidget() == controle) moldura_->hide();
      return;
    }
    if (!moldura_) moldura_ = new TMolduraFoco;
    if (moldura_->parentWidget() != controle) moldura_->setParent(controle);
    moldura_->setGeometry(controle->rect());
    moldura_->raise();
    moldura_->show();
  }
  QPointer<QWidget> moldura_; // a plain widget while it is being destroyed with its control

};

} // namespace

namespace {

// The focus frame marks the focused control: the style's own focus box inside it is left out. A list keeps
// the box of its current cell, which the frame does not show.
class TEstiloMolduraFoco final : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override
  {
    if (e == PE_FrameFocusRect && !DeLista(w)) return;
    QProxyStyle::drawPrimitive(e, o, p, w);
  }

private:
  static bool DeLista(const QWidget* w)
  {
    for (; w && !w->isWindow(); w = w->parentWidget())
      if (qobject_cast<const QAbstractItemView*>(w)) return true;
    return false;
  }
};

// A consent card's reader types its prefix, the number and Enter. Outside a card field the prefix is held
// back as it is typed (given to the field when the keys part from it), and once whole the swipe is dropped
// up to its Enter, Tab or Esc, so the number is never typed anywhere. The filter puts itself first among the
// application's again whenever a window shows, ahead of the windows' own key filters.
class TDescartaCartao final : public QObject {
public:
  std::function<QString()> prefixo;
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
      QMetaObject::invokeMethod(
          this,
          [this] {
            qApp->removeEventFilter(this);
            qApp->installEventFilter(this);
          },
          Qt::QueuedConnection);
    if (repondo_ || !o->isWidgetType() ||
        (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride))
      return false;
    auto* w = static_cast<QWidget*>(o);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (descartando_) {
      if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
      }
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab ||
          k->key() == Qt::Key_Escape)
        descartando_ = false;
      return true;
    }
    if (e->type() != QEvent::KeyPress || w->property("bvCampoCartao").toBool()) return false;
    const QString texto = k->text();
    const QString p = texto.size() == 1 && texto.front().isPrint() && prefixo ? prefixo() : QString();
    if (p.isEmpty()) {
      Devolve();
      return false;
    }
    if (destino_ != w || retidas_.size() >= p.size()) Devolve();
    if (p.at(retidas_.size()) != texto.front()) {
      Devolve();
      if (p.front() != texto.front()) return false;
    }
    destino_ = w;
    retidas_.append({k->key(), k->modifiers(), texto});
    if (retidas_.size() == p.size()) {
      retidas_.clear();
      descartando_ = true;
    }
    return true;
  }

private:
  struct TTecla {
    int tecla;
    Qt::KeyboardModifiers modificadores;
    QString texto;
  };
  // The keys held back were no swipe: they go to their field as typed.
  void Devolve()
  {
    const auto retidas = std::exchange(retidas_, {});
    if (!destino_) return;
    repondo_ = true;
    for (const auto& t : retidas) {
      QKeyEvent k(QEvent::KeyPress, t.tecla, t.modificadores, t.texto);
      QApplication::sendEvent(destino_, &k);
    }
    repondo_ = false;
  }
  QList<TTecla> retidas_;
  QPointer<QWidget> destino_;
  bool descartando_ = false;
  bool repondo_ = false;
};

// One application-wide filter of the kind, owned by the application.
template <class TFiltro> void InstalaUmaVez()
{
  static QPointer<TFiltro> instalado;
  if (instalado || !qApp) return;
  instalado = new TFiltro;
  instalado->setParent(qApp);
  qApp->installEventFilter(instalado);
}

} // namespace

namespace {

// A window kept inside its screen: looked at when it shows and whenever its size changes (once for a burst),
// since a list that widens to show its columns widens its window in place, to the right.
class TDentroDaTela final : public QObject {
public:
  explicit TDentroDaTela(QWidget* Janela) : QObject(Janela), janela_(Janela)
  {
    setObjectName(QStringLiteral("bvDentroDaTela"));
    Janela->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (o == janela_ && (e->type() == QEvent::Show || e->type() == QEvent::Resize)) Agenda();
    return false;
  }

private:
  void Agenda()
  {
    if (agendado_) return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
      agendado_ = false;
      Coloca();
    });
  }
  void Coloca()
  {
    QWidget* j = janela_;
    if (!j->isVisible() || j->isMaximized() || j->isFullScreen()) return;
    const QScreen* s = j->screen();
    if (!s) return;
    const QRect tela = s->availableGeometry();
    const QSize borda = j->frameGeometry().size() - j->size();
    const QSize cabe(qMax(j->minimumWidth(), qMin(j->width(), tela.width() - borda.width())),
                     qMax(j->minimumHeight(), qMin(j->height(), tela.height() - borda.height())));
    if (cabe != j->size()) j->resize(cabe);
    const QRect f = j->frameGeometry();
    const QPoint lugar(qMax(tela.left(), qMin(f.left(), tela.left() + tela.width() - f.width())),
                       qMax(tela.top(), qMin(f.top(), tela.top() + tela.height() - f.height())));
    if (lugar != f.topLeft()) j->move(lugar);
  }
  QWidget* janela_; // the parent: this object goes with it
  bool agendado_ = false;
};

// A window centred on its screen each time it shows, and again when it grows or shrinks where it was put
// (a list widening it to show its columns); once moved elsewhere it stays where it was moved.
class TCentraAoMostrar final : public QObject {
public:
  explicit TCentraAoMostrar(QWidget* Janela) : QObject(Janela), janela_(Janela)
  {
    setObjectName(QStringLiteral("bvCentraAoMostrar"));
    Janela->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (o != janela_) return false;
    if (e->type() == QEvent::Show || (e->type() == QEvent::Resize && janela_->isVisible() && janela_->pos() == posto_)) {
      CentraNaTela(janela_);
      posto_ = janela_->pos();
    }
    return false;
  }

private:
  QWidget* janela_; // the parent: this object goes with it
  QPoint posto_{-1000000, -1000000}; // where it was last centred
};

// One list's columns measured again when it shows and once its rows changed (once for a burst of changes).
class TColunasCabem final : public QObject {
public:
  explicit TColunasCabem(QTableView* Lista) : QObject(Lista), lista_(Lista)
  {
    setObjectName(QStringLiteral("bvColunasCabem"));
    Lista->installEventFilter(this);
  }
  bool emVista = false;
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (o == lista_ && e->type() == QEvent::Show) Vigia();
    // A list drawn in bold while it holds the keyboard needs wider columns then.
    if (o == lista_ && e->type() == QEvent::FontChange && lista_->isVisible()) Agenda();
    return false;
  }

private:
  void Vigia()
  {
    QAbstractItemModel* m = lista_->model();
    if (!m) return;
    // A model set later (a list given other rows) is watched too.
    if (m != modelo_) {
      modelo_ = m;
      const auto agenda = [this] { Agenda(); };
      QObject::connect(m, &QAbstractItemModel::rowsInserted, this, agenda);
      QObject::connect(m, &QAbstractItemModel::modelReset, this, agenda);
      QObject::connect(m, &QAbstractItemModel::dataChanged, this, agenda);
      QObject::connect(m, &QAbstractItemModel::layoutChanged, this, agenda);
      QObject::connect(m, &QAbstractItemModel::headerDataChanged, this, agenda);
    }
    Ajusta();
  }
  void Agenda()
  {
    if (agendado_) return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
      agendado_ = false;
      if (lista_->isVisible()) Ajusta();
    });
  }
  void Ajusta()
  {
    AjustaColunas(lista_);
    if (!emVista) return;
    DentroDaTela(lista_->window());
    LarguraDasColunas();
  }
  // The list's least width: its columns as they need (a stretching one, its title or widest value), the
  // row titles, a vertical scroll bar and the frame; never wider than most of the screen.
  void LarguraDasColunas()
  {
    const QHeaderView* h = lista_->horizontalHeader();
    const QAbstractItemView* vista = lista_;
    int largura = 2 * lista_->frameWidth() + lista_->verticalScrollBar()->sizeHint().width() +
                  (lista_->verticalHeader()->isHidden() ? 0 : lista_->verticalHeader()->width());
    for (int c = 0; c < h->count(); ++c) {
      if (h->isSectionHidden(c)) continue;
      // A stretching last column is never drawn narrower than the default width it had.
      const bool ultima = h->stretchLastSection() && h->visualIndex(c) == h->count() - 1;
      const int precisa = qMax(h->isHidden() ? 0 : h->sectionSizeHint(c), vista->sizeHintForColumn(c));
      largura += ultima ? qMax(precisa, h->defaultSectionSize())
                 : h->sectionResizeMode(c) == QHeaderView::Stretch ? qMax(precisa, h->minimumSectionSize())
                                                                    : h->sectionSize(c);
    }
    if (const QScreen* tela = lista_->screen()) largura = qMin(largura, tela->availableGeometry().width() * 9 / 10);
    if (largura > lista_->minimumWidth()) lista_->setMinimumWidth(largura);
  }
  QTableView* lista_; // the parent: this object goes with it
  QPointer<QAbstractItemModel> modelo_;
  bool agendado_ = false;
};

} // namespace

void AjustaColunas(QTableView* Lista)
{
  QHeaderView* h = Lista->horizontalHeader();
  if (!Lista->model()) return;
  for (int c = 0; c < h->count(); ++c) {
    if (h->isSectionHidden(c)) continue;
    const QAbstractItemView* vista = Lista; // the measure of the values in view is public there
    const int precisa = qMax(h->isHidden() ? 0 : h->sectionSizeHint(c), vista->sizeHintForColumn(c));
    if (precisa <= h->sectionSize(c)) continue;
    // A column that stretches into less room than its value needs takes its width; the list then scrolls.
    if (h->sectionResizeMode(c) == QHeaderView::Stretch) h->setSectionResizeMode(c, QHeaderView::Interactive);
    if (h->stretchLastSection() && h->visualIndex(c) == h->count() - 1) h->setStretchLastSection(false);
    if (h->sectionResizeMode(c) != QHeaderView::ResizeToContents) h->resizeSection(c, precisa);
  }
}

void MarcaFocoBotoes()
{
  InstalaUmaVez<TMarcaFocoBotoes>();
  if (qApp && !dynamic_cast<TEstiloMolduraFoco*>(QApplication::style()))
    QApplication::setStyle(new TEstiloMolduraFoco(QApplication::style()->name()));
}

void ColunasCabem(QTableView* Lista, bool EmVista)
{
  if (!Lista) return;
  // The object of that name among the list's children is only ever this one.
  auto* c = static_cast<TColunasCabem*>(Lista->findChild<QObject*>(QStringLiteral("bvColunasCabem"), Qt::FindDirectChildrenOnly));
  if (!c) c = new TColunasCabem(Lista);
  c->emVista = c->emVista || EmVista;
}

void DentroDaTela(QWidget* Janela)
{
  if (!Janela || Janela->findChild<QObject*>(QStringLiteral("bvDentroDaTela"), Qt::FindDirectChildrenOnly)) return;
  new TDentroDaTela(Janela);
}

void CentraNaTela(QWidget* Janela)
{
  if (const QScreen* s = Janela->screen())
    Janela->move(Janela->pos() + s->availableGeometry().center() - Janela->frameGeometry().center());
}

void CentraAoMostrar(QWidget* Janela)
{
  if (!Janela || Janela->findChild<QObject*>(QStringLiteral("bvCentraAoMostrar"), Qt::FindDirectChildrenOnly)) return;
  new TCentraAoMostrar(Janela);
}

void DevolveTecladoAoFechar() { InstalaUmaVez<TDevolveTeclado>(); }

void DescartaCartoes(std::function<QString()> Prefixo)
{
  static QPointer<TDescartaCartao> instalado;
  if (!qApp) return;
  if (!instalado) {
    instalado = new TDescartaCartao;
    instalado->setParent(qApp);
    qApp->installEventFilter(instalado);
  }
  instalado->prefixo = std::move(Prefixo);
}

void CampoCartao(QWidget* Campo)
{
  Campo->setProperty("bvCampoCartao", true);
}

TKitEnterTab::TKitEnterTab(QWidget* Janela) : QObject(Janela), janela_(Janela)
{
  // The application's filter sees the key before the focused edit does; only edits of this window count.
  qApp->installEventFilter(this);
}

void TKitEnterTab::NoUltimo(QLineEdit* Campo, std::function<void()> Acao)
{
  ultimo_ = Campo;
  acao_ = std::move(Acao);
}

bool PressionaBotaoFocado(QWidget* janela, const QKeyEvent* k)
{
  if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
    return false;
  QWidget* f = janela->focusWidget();
  QAbstractButton* b = qobject_cast<QPushButton*>(f);
  if (!b) b = qobject_cast<QToolButton*>(f); // a picture button
  if (!b || !b->isVisible() || !b->isEnabled()) return false;
  b->click();
  return true;
}

bool PressionaBotaoFocadoOuPadrao(QWidget* janela, const QKeyEvent* k, QAbstractButton* padrao)
{
  if (PressionaBotaoFocado(janela, k)) return true;
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (!enter || (k->modifiers() & ~Qt::KeypadModifier) || !padrao || !padrao->isEnabled()) return false;
  padrao->click();
  return true;
}

bool TKitEnterTab::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  if (k->modifiers() & ~Qt::KeypadModifier) return false;
  auto* controle = qobject_cast<QWidget*>(o);
  if (!controle || controle->window() != janela_->window()) return false;
  if (qobject_cast<QPushButton*>(controle) || qobject_cast<QToolButton*>(controle))
    return PressionaBotaoFocado(controle->window(), k);
  auto* edit = qobject_cast<QLineEdit*>(controle);
  auto* lista = qobject_cast<QComboBox*>(controle);
  if (!edit && !(lista && !lista->isEditable()) && !qobject_cast<QAbstractSpinBox*>(controle) &&
      !qobject_cast<QCheckBox*>(controle))
    return false;
  if (edit && edit == ultimo_ && acao_) {
    acao_();
    return true;
  }
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(controle, &tab);
  return true;
}

} // namespace bv::ui
