#pragma once
// What every window of the till shares: named controls, the numeric keypad and Enter-moves-on.
#include <QColor>
#include <QObject>
#include <QStyle>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QAbstractButton;
class QHBoxLayout;
class QIcon;
class QKeyEvent;
class QLineEdit;
class QTableView;
class QToolButton;

namespace bv::ui {

// The control with its name as objectName, so tests and screenshots find it.
template <class W>
W* Nomeado(W* w, const char* nome)
{
  w->setObjectName(QString::fromLatin1(nome));
  return w;
}

// A row of buttons at its right end, in the order given.
QHBoxLayout* LinhaBotoes(std::initializer_list<QWidget*> botoes);

// A button with its picture (32 x 32) above the caption, which takes the focus by Tab and by click.
QToolButton* BotaoComFigura(const QString& texto, const QIcon& figura, QWidget* dono);
// The same with one of the style's standard pictures, under the object name given.
QToolButton* BotaoComFigura(const QString& texto, QStyle::StandardPixmap figura, const char* nome,
                            QWidget* dono);

// The window over the whole primary screen: its geometry is the screen's, so it covers it also where no
// window manager applies the full-screen state (a kiosk or a comanda reader without a desktop).
void TelaCheia(QWidget* janela);
// The window on top with the keyboard (a bar-code reader types into it). Without a window manager nobody
// else raises a window or hands it the keyboard; with one, these are requests it grants.
void TomaTeclado(QWidget* janela);

// An amount field: it takes only digits, dots between them and one decimal comma followed by at most Casas
// digits, as the till shows amounts ("1.234,56"); a letter or any other sign, typed, pasted or from the
// on-screen keyboard, is refused as it is entered. The field's own reading still judges the whole text.
void CampoValor(QLineEdit* Campo, int Casas = 2);
// The edit keeps room for Amostra, its widest ordinary text (a date, a document number), whole.
void LarguraPara(QLineEdit* Campo, const QString& Amostra);

// A window that closes hands the keyboard back to the window under it: the open modal window, else the
// closed one's parent, else the window that had the keyboard last, else one still shown. Without a window
// manager nobody else does, and the keyboard would reach nothing until a click. A key held down repeats
// only in the window where it was pressed. Installed once on the application; the window under it gets back
// the control that had its focus. Calling it again does nothing.
void DevolveTecladoAoFechar();

// A consent card swiped where no card is asked for is dropped whole: the reader's prefix (Prefixo(); empty:
// none) typed into any field but one marked by CampoCartao starts a swipe, whose keys up to its Enter reach
// nothing. Installed once on the application; calling it again changes the prefix's source.
void DescartaCartoes(std::function<QString()> Prefixo);
void CampoCartao(QWidget* Campo);

// The list shows its titles and the values in view whole: a column narrower than its title or than its
// widest value in view is widened, never narrowed, when the list shows and whenever its rows change (a
// column that stretches into too little room takes its width; the list then scrolls). EmVista: the list
// of a small window keeps every column in sight besides: its least width follows its columns, up to most
// of the screen's, and its window widens with it. Calling it again for the same list only adds EmVista.
void ColunasCabem(QTableView* Lista, bool EmVista = false);
// A window shown, or grown, past the edge of its screen is placed again inside it: moved left or up as far
// as it needs, and made no larger than the screen where its least size allows. A maximised or full-screen
// window is left to its state. ColunasCabem with EmVista keeps the list's window so; calling it again for
// the same window does nothing.
void DentroDaTela(QWidget* Janela);
// The window moved to the centre of its screen's free area, frame included once it is shown.
void CentraNaTela(QWidget* Janela);
// CentraNaTela each time the window shows, whoever opened it.
void CentraAoMostrar(QWidget* Janela);
// The widths a list's columns need for their titles and the values in view, applied now.
void AjustaColunas(QTableView* Lista);

// The keyboard's place is seen on every window: the focused control (edit, list, grid, check box, tab bar,
// button...) is framed by a line of kEspessuraMolduraFoco pixels in CorMolduraFoco() drawn over its edges
// (the style's own focus frame is faint or missing); a focused push button or pick-only list also shows its
// caption in bold, a caption bold by design stays bold and is underlined while focused. No cue moves or
// resizes anything: such a control keeps room for its bold caption from its first showing on. The style's
// focus frame is drawn from the first focus on, not only after a Tab, and its own focus box inside the
// frame is left out (a list keeps the box of its current cell). Installed once on the application;
// calling it again does nothing.
void MarcaFocoBotoes();
inline constexpr int kEspessuraMolduraFoco = 2;
QColor CorMolduraFoco();
// The control framed for the focus of w: the one w is the focus proxy of (a spin box for its edit), a tab
// bar itself.
QWidget* ControleDoFoco(QWidget* w);

// The least width w needs with its text in bold (a label, a button, a list's longest choice).
int LarguraNegrito(const QWidget* w);
// w keeps room for its text in bold (a focus cue that turns it bold moves nothing); a pick-only list
// reserves again when its choices change. Nothing for a text already bold.
void ReservaNegrito(QWidget* w);

// Enter (Return or the keypad's) on the window's focused button presses it, as Space does: true when it did.
bool PressionaBotaoFocado(QWidget* janela, const QKeyEvent* k);
// The same, and Enter elsewhere in the window presses its default button when that is enabled (a window of
// picture buttons, which have no default role of their own): true when a button was pressed.
bool PressionaBotaoFocadoOuPadrao(QWidget* janela, const QKeyEvent* k, QAbstractButton* padrao);

// The on-screen keyboards of touch tills; a key types into the line edit that has the focus (the keys never
// take it), a read-only edit is left alone.
// Numerico: 7 8 9 / 4 5 6 / 1 2 3 / ← 0 Limpar, keys named "tecla0" to "tecla11" in that order, then the
// comma "teclaVirgula" and "teclaEnter", which sends Enter to the focused edit (an amount confirmed).
// Completo, the standard layout: the digits and "←", Q to P, A to Ç, Z to M with , . - @ /, then
// "Maiúsc", the space bar and "Limpar"; a letter or digit key is named "tecla" and its upper-case sign
// ("teclaA", "teclaÇ", "tecla1"), the others "teclaApaga", "teclaVirgula", "teclaPonto", "teclaHifen",
// "teclaArroba", "teclaBarra", "teclaMaiusculas", "teclaEspaco" and "teclaLimpar". "Maiúsc" switches the
// letters between lower case (at the start) and upper case until pressed again.
enum class TLayoutTeclado { Numerico, Completo };

class TTouchKeyboard final : public QWidget {
public:
  explicit TTouchKeyboard(QWidget* parent = nullptr);
  TTouchKeyboard(TLayoutTeclado layout, QWidget* parent = nullptr);
  bool Maiusculas() const { return maiusculas_; }

private:
  bool maiusculas_ = false;
};

// Enter (Return or the keypad's Enter) in a line edit, a number box, a check box or a drop-down list of the
// watched window moves the focus to the next control, as Tab does; on a focused button it presses the button.
// Installed on the window; the key reaches nothing else.
class TKitEnterTab final : public QObject {
public:
  // Watches every line edit under Janela, now and later added ones; owned by Janela.
  explicit TKitEnterTab(QWidget* Janela);
  // Enter in the window's last field runs Acao (saving, confirming) instead of moving on.
  void NoUltimo(QLineEdit* Campo, std::function<void()> Acao);

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  QWidget* janela_;
  QLineEdit* ultimo_ = nullptr;
  std::function<void()> acao_;
};

} // namespace bv::ui
