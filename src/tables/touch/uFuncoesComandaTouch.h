#pragma once
// The touch comanda till: a customer reads comandas, sees the consumption and pays by card or PIX on
// the terminal; the comandas are joined, the sale generated and only then charged for its total, and the
// sale finished with its NFC-e and card receipt. Widget-free; the windows show what these give.
#include "tables/touch/Dto.ListaPedido.h"

#include <QString>

#include <vector>

// One read comanda as the list shows it.
struct TComandaLida {
  QString Nome;
  int CodPedido = 0;
  double Valortotalnf = 0;
};

struct TItemConsumo {
  QString Nome, Descricao, Lancamento;
  double Quantidade = 0, Valorunitario = 0, Valortotal = 0;
};

struct TTotaisConsumo {
  int MaxCodPedido = 0;
  double Valortotalproduto = 0, Acrescimo = 0, Descontoacrescimo = 0, Valortotalnf = 0;
};

enum class TFormaTouch { Credito, Debito, Pix };

class TComandaTouch {
public:
  TListaPedido Pedidos;
  QString Comanda;          // the digits read so far
  int CodVenda = 0;         // the sale generated for this customer, while it waits for its payment
  static constexpr const char* kTituloLeitura = "PASSE O CÓDIGO DE BARRAS DA COMANDA NO LEITOR";

  // A new customer: nothing read, no sale.
  void Inicia();
  // A key of the reader: digits are kept (true: swallowed), Enter adds the comanda (true), anything
  // else passes (false). Mensagem: the title to show for a moment ("Comanda 7\r\n Sem Consumo!").
  bool Tecla(QChar c, QString& Mensagem);
  // The comanda read so far added; the message when no open comanda has that name.
  QString AdicionaComanda();
  std::vector<TComandaLida> Lista() const;
  std::vector<TItemConsumo> Consumo() const;
  TTotaisConsumo Totais() const;
  // The comanda name of a read code: its value as a whole number (0 when it is none or beyond 32 bits).
  static QString NomeDoCodigo(const QString& codigo);

  // The form of payment behind the button (0: not set up).
  static int CodFormaPagamento(TFormaTouch forma);
  // Joins the comandas and generates the sale (once), then charges its current total on the terminal.
  // Approved: the payment line stored and the sale finished (NFC-e, cash book, receipts) - true. A declined
  // charge leaves the sale waiting on the till for another try.
  bool Recebe(TFormaTouch forma);
};
