#pragma once
// What F5 opens, and the import of a sales order (DAV) into the till's sale.
#include <QString>

class TFuncoesImportaPedido {
public:
  TFuncoesImportaPedido() = delete;

  // F5: the sales-order screen when importardavretaguarda is set; the table and comanda import when one of
  // its settings is; else nothing.
  static void ChamaImportacao();
  // Unless importabalcaomultiplo, never inside a started sale ("Não é Possível Importar em Venda Já
  // Iniciada."); then the table and delivery selection screen.
  static void ChamaImportaComanda();
  // Unless importabalcaomultiplo, only at a free till ("Caixa Não Está Livre!"); then the screen.
  static void ChamaImportaDAV();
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
