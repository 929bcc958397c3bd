#pragma once
// The touch comanda till: a customer reads comandas, sees the consumption and pays by card or PIX on
// the terminal; the comandas are joined, the sale generated and only then charged for its total, and the
// sale finished with its NFC-e and card receipt. Widget-free; the windows show what these give.
#include "tables/touch/uDMComandaTouch.h"

#include <QString>
#include <Qt>

#include <vector>

enum class TFormaTouch { Credito, Debito, Pix };

// The operator's keys of the start screen; the customer reaches none of them without an authorisation.
enum class TTeclaInicio { Nenhuma, Configuracao, Sair, Vendas, UltimaVenda, Gerencial };

// The routines of the touch comanda, on its data module (the comandas read and their statements).
class TComandaTouch : public TDMComandaTouch {
public:
  QString Comanda;          // the digits read so far
  // A sale paid for the comandas read whose finishing failed, its order and its card's answer: finished at
  // the next try.
  int VendaPaga = 0, PedidoPago = 0, RespostaPaga = 0;
  static constexpr const char* kTituloLeitura = "PASSE O CÓDIGO DE BARRAS DA COMANDA NO LEITOR";
  static constexpr const char* kTituloInicio = "PAGUE SUA CONTA\r\nPOR AQUI...";
  static constexpr const char* kSom = "obrigadaevoltesempre";

  // A new customer: nothing read.
  void Inicia();
  // A key of the reader: digits are kept (true: swallowed), Enter adds the comanda (true), anything else
  // passes with no effect (false).
  // Mensagem: the title to show for a moment ("Comanda 7\r\n Sem Consumo!").
  bool Tecla(QChar c, QString& Mensagem);
  // The comanda read so far added, its totals stored again first; the message when no open comanda has
  // that name.
  QString AdicionaComanda();
  // The comanda name of a read code: its value as a whole number (0 when it is none or beyond 32 bits).
  static QString NomeDoCodigo(const QString& codigo);

  // Adds a "Mesa/Comanda: " line to the sale for each comanda read other than the one it was made from.
  void NomeiaComandasJuntadas(int codvenda, int alvo) const;
  // The form of payment behind the button (0: not set up).
  static int CodFormaPagamento(TFormaTouch forma);
  // Whether the button's form of payment is set up; "Forma de Pagamento Não Configurada!" when not.
  static bool FormaConfigurada(TFormaTouch forma);
  // Joins the comandas, generates the sale and charges its total on the terminal, as one unit of work:
  // a refused join, a declined or abandoned charge or a failure leaves the comandas open as they were
  // and the till free. Approved: the payment line stored, the sale finished (NFC-e, cash book, the
  // card receipt's first copy), the list emptied and the thank-you sound played when the shop asks for
  // it - true. A declined charge is told to the customer: the terminal's text, else "Pagamento Não
  // Aprovado!".
  bool Recebe(TFormaTouch forma);

  // F10 and Esc whatever the modifiers, Ctrl+M, Ctrl+U and Ctrl+R.
  static TTeclaInicio TeclaInicio(int tecla, Qt::KeyboardModifiers modificadores);
  // The key's routine once an administrator authorised it; true when the program is to end.
  static bool ExecutaTeclaInicio(TTeclaInicio tecla);
  // The file the thank-you sound plays: "SONS/obrigadaevoltesempre.wav" beside the program.
  static QString ArquivoSom();

private:
  // The paid sale of the joined order finished: NFC-e, cash book, the card receipt's first copy, the list
  // emptied and the thank-you sound; when the finishing fails, the sale is kept for the next try.
  bool FinalizarComandaTouch(int CodPedido, int codvenda, int codrespostatef);
  // The first copy of the finished sale's card receipt, printed once.
  static void ImprimeComprovante(int codrespostatef);
};
