#pragma once
// What F5 opens, and the import of a table or comanda order, or of a sales order (DAV), into the till's
// sale; the release and the viewing of a comanda by its typed number.
#include <QString>

class TFuncoesImportaPedido {
public:
  TFuncoesImportaPedido() = delete;

  // Raised while the sales-order screen's "Todas" runs with the choice "NFC-e": the order route then
  // finishes no sale as an order.
  static inline bool ImportarTodasComoNFCe = false;

  // F5: the sales-order screen when importardavretaguarda is set; the table and comanda import when one of
  // its settings is; else nothing.
  static void ChamaImportacao();
  // Unless importabalcaomultiplo, only at a free till ("Caixa Não Está Livre!"); then the screen.
  static void ChamaImportaDAV();
  // The guards of every import screen: an open operator shift (else the status line asks for one) and the
  // drawer's limit.
  static bool VerificaAntesDeImportar();
  // Unless importabalcaomultiplo, never inside a started sale; then the quick comanda dialog
  // (pdvimportacomandarapida) or the list of tables and deliveries.
  static void ChamaImportaComanda();
  // Imports the table order into the till's sale (started for it, or the open one with
  // importabalcaomultiplo): an order without items is closed instead; the question, the fiscal check and
  // the start of the sale come first, then the order's claim, items, payments, charges and settling in one
  // transaction, or nothing of it. Without Perguntar nothing is shown. True when imported.
  static bool ImportaMesa(int CodPedido, bool Perguntar);
  // The typed number's table with an open order: released (its order cancelled) after the question.
  static bool LiberaMesaComanda(const QString& Numero);
  // The typed number's table with an open order: its items shown.
  static bool VisualizaComanda(const QString& Numero);
  // The order's items and payments shown.
  static void ExibeMesa(int CodPedido);
  // Without Perguntar: true. Otherwise "Deseja Importar <kind> <Numero> Valor R$ <0.00>?" as a yes/no
  // question: 1 a table or comanda, 2 a delivery or counter order, 3 a sales order.
  static bool ConfirmaImportacao(int Tipo, const QString& Numero, double Valor, bool Perguntar);
  // Joins the open sale with importabalcaomultiplo (false), else starts one for the seller: true when a
  // sale was started.
  static bool IniciaVendaImportacao(int CodVendedor);
  // Imports the sales order into the till's current sale (started for it when needed): its items, header,
  // payments, and its claim by the sale, all in one transaction, or nothing of it. Refusals are appended to
  // Mensagens, one line each. Lote: no question, and the payments are checked first.
  static bool ImportaPedidoVenda(int CodPedidoVenda, bool Lote, QString& Mensagens);
  // Turns the delivery or counter order into a new sale of the free till, loaded as its open sale: a
  // delivery without live items is set "Fechada" instead; with Perguntar the question is asked and every
  // refusal explained. True when the sale was made.
  static bool ImportaEntrega(int CodEntrega, bool Perguntar);
};
