#pragma once
// The till's sale routines on the never-constructed global PDV: the cash drawer (UPDV.Gaveta.cpp) and
// the weighed items (UPDV.Balanca.cpp).
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace bv::db {
class Query;
}

class TPDV {
public:
  TPDV() = delete;

  // --- Cash drawer ---
  // Binds the station's POS printer (bv::pdv::Estacao().ImpressoraPos()) to a printer make ("Texto",
  // "Epson", "Elgin", "Bematech", "Daruma", "Diebold"; any other text keeps the model) and a port. Errors
  // reach the caller.
  static void ConfiguraImpressoraGaveta(const QString& modelo, const QString& porta);
  // Pulses the drawer: never when configuracao.abrirgaveta is off, for codvenda > 0 only when a payment
  // line of the sale opens the drawer, and only with a port set. A failure is written to the error log
  // and raised again with the same message; the course goes to the performance log under its measurement.
  // `lida`, when given, is the sale's drawer query (ConsultaGaveta) already open. `EmSegundoPlano` (the
  // sale being finished) pulses on a thread of its own: the caller goes on at once, and a failure of the
  // pulse is logged and shown when it is back on the main thread.
  static void AbreGaveta(int codvenda, bv::db::Query* lida = nullptr, bool EmSegundoPlano = false);
  // The station's query of whether the sale's payments open the drawer, set for the sale and not yet open;
  // null when the drawer is off in the settings.
  static bv::db::Query* ConsultaGaveta(int codvenda);

  // --- Item check before the payment (UPDV.Conferencia.cpp) ---
  // True at once for sale 0 or when the shop does not check the items; otherwise the check window's
  // answer.
  static bool ConferenciaItensVenda(int codvenda);

  // --- Item windows of the open sale and the look-ups (UPDV.DialogosItem.cpp) ---
  // F4: a sold item's price for this sale only, with the consent item cancellation asks; the list moved to
  // the item.
  static void AbreAlteracaoPreco();
  // Ctrl+D: the discount or surcharge of one item (an administrator's consent when the shop asks it, or
  // when item cancellation asks it).
  static void AbreDescontoAcrescimoItem();
  // F7: the code look-up, which changes nothing.
  static void AbreConsultaCodigo();
  // F8: the product look-up the shop uses (an administrator's consent when the shop asks it).
  static void AbreConsultaProduto();
  // The batch window of a registered item.
  static void SolicitaLoteProduto(int codvenda, int codproduto, int sequencia);

  // --- Weighed items (UPDV.Balanca.cpp) ---
  // 13 characters beginning "2" or "3", unless the shop reads imported products' bar codes.
  static bool EhEtiquetaBalanca(const QString& codigo);
  // The product and quantity of a scale label, in the layout the shop's settings choose (weight, or
  // price divided by the product's price). A price label of a product not in the list gives false.
  // A code whose fields are no numbers, or whose EAN-13 check digit is wrong, raises EConvertError.
  static bool DecodificaEtiquetaBalanca(const QString& codigo, int64_t& codproduto, double& quantidade);
  // Reads the counter scale (2000 ms); the weight, or 0 with the reading's message shown.
  // The station's LeituraBalanca().Liberado tells whether a weight was accepted. An unstable first reading is read once more.
  static double LePesoBalanca(int tentativa = 1);

  // --- Status line and screen helpers (UPDV.Status.cpp) ---
  // The status prompt in the main window's search edit: 0 till free, 1 sale started or taken up, 2
  // operator to be opened, 3 item step ended (1 and 3 empty it); 4 and above leave the text. The text is
  // selected unless naoSelecionar. Nothing without a main window.
  static void ExibeStatusCaixa(uint8_t status, bool naoSelecionar = false);
  // Not empty and none of the status prompts.
  static bool ValidaTextoPesquisa(const QString& texto);
  // a / b rounded to 2 decimals (ABNT); 0 when b is 0.
  static double DivideArredondando(double a, double b);
  // The main window's value edits: "0,00" and "R$ 0,00" three times.
  static void LimpaTotaisTela();
  // The finished sale's number and its change ("R$ 20,00") on the main window until the next sale starts.
  static void ExibeUltimaVenda(int numeronf, double troco);
  // The main screen's colours, header text, list font and labels from configuracaocorcaixa and the till
  // row, applied to the main window.
  static void CarregaConfiguracaoCores();
  // A colour text as stored: a colour name ("clWhite") or "$" and eight hexadecimal digits 00BBGGRR;
  // false for any other text.
  static bool CorDeTexto(const QString& texto, uint32_t& rgb);
  // Status 0 and, when the main window is active, the focus to its search edit (a failure is logged).
  static void FocaPesquisaProduto();
  // The colour window's choices stored: the till row's pending changes (column widths and list font)
  // always, the colours and header text only on a till that works online; then the screen settings
  // applied again.
  struct TEscolhaCores {
    // corp1fundo, corp1titulo, corp1menu, corp2fundo, corp2titulo, corp2campo, corp3fundo, corp3menu,
    // corpesquisaproduto, corlistaproduto; 0xRRGGBB.
    std::array<uint32_t, 10> cores{};
    uint32_t corMensagens = 0;
    // The name each colour was chosen by ("clHighlight"): a system colour is written by its name. Empty, or a
    // name that is not the colour's: written by its value (TextoDeCor).
    std::array<QString, 10> nomes{};
    QString nomeMensagens;
    QString tamanhoFonteValorTotal; // empty: 22
    bool negritoValorTotal = false;
    QString textoCabecalho;
  };
  static void GravaConfiguracaoCores(const TEscolhaCores& escolha);
  // A colour as stored: its standard name ("clWhite") or "$" and eight hexadecimal digits 00BBGGRR.
  static QString TextoDeCor(uint32_t rgb);
  // The colour names the colour boxes offer, in their order.
  static QStringList NomesCores();
  // The support window, modal (Ctrl+S and the touch options).
  static void AbreSuporte();
  // The gift-list window, modal (Ctrl+P).
  static void AbreListaPresentes();

  // --- The till row and the open sale (UPDV.Venda.cpp) ---
  // Reloads TabVenda and QListaProdutoVenda for the sale the till row names (on its last item).
  static void AtualizaVendaAberta();
  // The same after an item stored by a statement that returned it (its row as QListaProdutoVenda lists it,
  // the sale's totals as TabVenda holds them prefixed "venda_"): the new row and the totals taken from it
  // when the datasets hold that sale, AtualizaVendaAberta otherwise.
  static void AcrescentaItemVendaAberta(bv::db::Query& gravado);
  // Recomputes the sale's totals, then AtualizaVendaAberta.
  static void AtualizaTotalVendaAberta(int codvenda);
  // The till row back to "Livre" with no sale; the screen reset. Failures are logged and raised.
  static void LiberaCaixa();
  // The station holds its till, so a sale routine may write: false while a new session waits for the hold
  // (the operator told) or once another station took the till (told as it was lost); a till taken again
  // after another station changed its row shows the row's own sale first (false, the operator told).
  static bool ConfereCaixaRetido();
  static const QString kCaixaAguardandoPosse;
  static const QString kCaixaRetomado;
  // Starts a sale; its codvenda, 0 when none was started. texto: empty when the operator started it.
  static int IniciaVenda(const QString& texto = {}, int codvendedor = 0);
  static int IniciaVendaPassos(const QString& texto, int codvendedor);
  // The till row is "Livre"; otherwise "Venda já iniciada!" and status 1.
  static bool VerificaVendaIniciada();
  // The till row, read again, is "Livre" ("Em Venda": false, with the warning when aviso).
  static bool CaixaLivre(bool aviso);
  // The till row as last read is "Em Venda".
  static bool VendaEmAndamento();
  static void MarcaCaixaEmVenda(const QString& codvenda);
  // The seller window; 0 when none was chosen.
  static int SelecionaVendedor();
  // The warning about a till that has not heard from the server for too long; true: go on.
  static bool AlertaAtualizacaoOffline();
  // codvenda 0: the start-up check of the till row; otherwise that sale becomes the open sale.
  static void RecuperaVendaAberta(int codvenda);
  // What became of a sale whose NFC-e had no status: its status afterwards (empty: still to be issued, or
  // SEFAZ not asked), the sale that holds its document (its contingency copy's number when one was issued),
  // whether SEFAZ may hold its document (it left for SEFAZ and SEFAZ did not say it holds none, or SEFAZ
  // answered anything but 217), and whether this very consultation issued the contingency copy's document
  // (the caller that made it finishes that sale).
  struct TDocumentoConsultado {
    QString Status;
    int Emitida = 0;
    bool NaSefaz = false;
    bool Copiada = false;
  };
  // A sale whose NFC-e code was drawn and which has no status yet: one whose document left for SEFAZ with no
  // stored answer is asked of SEFAZ by its key, nothing rebuilt, so a document it authorised finishes the
  // sale instead of being issued twice; when SEFAZ cannot be asked, the sale's contingency copy is issued
  // offline (the sale was made). A sale with a copy is its copy: nothing copied again, a copy without its
  // document issued offline. One whose document never left is asked by the key its identification gives.
  static TDocumentoConsultado ConsultaDocumentoNaoGravado(int codvenda);

  // --- Customer of the sale (UPDV.Cliente.cpp) ---
  // The consumer window: the sale gets the registered customer of the typed CPF/CNPJ, one registered on
  // the spot, or the document and name alone; nothing when the window is cancelled or left without one.
  static void IdentificaClienteVenda(int codvenda);
  // The customer search: the chosen customer put on the sale (its loose consumer cleared); its
  // codcliente, 0 or below when none was chosen and the sale is left as it was.
  static int SelecionaClienteVenda(int codvenda);
  // Why the registered customer cannot be put on the sale: its CNPJ/CPF is one the NFC-e refuses (the
  // operator reads the reason, which is returned); empty when it can.
  static QString RecusaDocumentoCliente(int codcliente);
  // The credit still open to the customer for sales on account: its limit less its open receivables,
  // or on an offline till its stored available limit.
  static double SaldoCreditoCliente(int codcliente);
  // The till row works offline: pdvoffline with ip and nomedb not blank.
  static bool CaixaOffline();

  // --- Other till commands (UPDV.Comandos.cpp) ---
  // Each checks its setting or authorisation, then shows its window modally; a window the program lacks
  // answers "Função Não Disponível!". Errors reach the key handler. (F4, F7, F8 and Ctrl+D: above.)
  static void AbreImportacaoItensCupomAnterior();        // Ctrl+I
  static void AbreConfiguracaoCor();                     // Ctrl+C
  static void AbreConsultaCliente();                     // Ctrl+L
  static void VisualizarVendas();                        // Ctrl+M
  static void ReimprimirGerencial();                     // Ctrl+R: free till and consent
  static void AbreCupomDeTroca(int codvenda);            // Ctrl+T with 0; the end of a sale with its number
  static void AbreConfiguracaoMinima(bool Banco);        // F10
  static void EfetuaRecargaCelular();                    // Ctrl+B: free till; errors dropped
  // Esc: the question (unless SemConfirmacao) and the consent the shop asks for, then the backup the
  // shop asks for; true when the program is to end.
  static bool SairSistema(bool SemConfirmacao);
  // Ctrl+U: the till's last NFC-e (or order) printed again with the extra documents of its earliest
  // payment line.
  static void ImprimeUltimaVenda();
  // The shop's logo on the main window (the built-in picture when none is stored).
  static void CarregaLogoPrincipal();
  // The settings rows for the configuration screens.
  static void ReabreConfiguracaoCaixa();
  static void AtualizaConfiguracao();
  static void EditaConfiguracao();
  static void GravaConfiguracao();
  static void CancelaConfiguracao();

  // --- Product search (UPDV.Pesquisa.cpp) ---
  static bool PesquisaProduto(const QString& texto, const QString& tecla);
  // The kiosk's scan: a registered bar code, else a comanda number, else a weighed label (a label whose
  // fields are no numbers is refused with "Produto Não Encontrado!"). Product and alternative codes are
  // not taken.
  static bool LancaItemAutoAtendimento(const QString& texto);
  // At a kiosk a pharmacy's controlled or antimicrobial medicine is refused with this text when it is
  // registered: the customer cannot hand in its prescription there.
  static QString MensagemReceitaNoBalcao();
  // Splits "3*code" (forma "*", any number before "*", 0 and below included) or "12,50/code" (forma
  // "/", when the shop divides values by the price); quantity 1 and the whole text otherwise.
  static double ExtraiQuantidade(const QString& texto, QString& forma, QString& codigo);
  // The text before the delimiter's first occurrence ("0" when it is missing) and, in direita, after it.
  static QString SeparaTexto(const QString& delimitador, const QString& texto, QString& direita);
  // Fills the look-up list; a text with a control character is refused with a message, the list closed.
  static void FiltraLocalizaProduto(const QString& texto);
  // Whether the text holds a control character (NUL, a scanner's CR or escape...), which no search takes.
  static bool TemCaractereControle(const QString& texto);
  static void ConfiguraColunasLocalizaProduto();
  static void AtualizaListaProdutos();
  // The product list read once: AtualizaListaProdutos when it is not open yet.
  static void PreparaListaProdutos();
  // At a sale's start: the product list read again only when the catalogue moved on since it was read
  // (its version, versaolistaproduto) or the inactive products' setting changed.
  static void AtualizaListaProdutosAlterada();

  // --- Items (UPDV.Itens.cpp) ---
  // The one entry of items: codigobarra or codproduto names the product ("ETIQUETA" with the label's
  // product for a weighed label); forma "*" quantity, "/" total value; sempeso: already weighed. A
  // quantity of 0 or below is refused with "Informe Uma Quantidade Válida".
  static bool LancaItem(double quantidade, const QString& codigobarra, const QString& codproduto,
                        const QString& forma, bool sempeso);
  // Stores one sale item after the fiscal and maximum-quantity checks; true when stored (its sequence in
  // `sequencia` when given). Its windows (batches, add-ons) follow, unless a transaction is open on the
  // station's connection: a window never waits inside one, and that caller shows them once it ended
  // (JanelasDoItem).
  static bool RegistraProduto(int codproduto, double quantidade, double valorunitario, double descontoitem,
                              double acrescimoitem, const QString& codigobarra, const QString& infadprod,
                              bool adicionais, int sequenciaprincipal, int* sequencia = nullptr);
  // The windows of a stored item: its batches (pdvsolicitaloteaoinserirproduto) and, when `adicionais`,
  // its add-ons (pdv_adicionais_produto).
  static void JanelasDoItem(int codvenda, int sequencia, int codproduto, double quantidade, bool adicionais);
  static bool VerificaQuantidadeMaxima(int codproduto, double quantidade);
  static bool ValidaLimiteDesconto(double desconto, double total);
  // The kiosk may take from the item: an item of an imported comanda only with an administrator's consent.
  static bool AutorizaCancelamentoItemAutoAtendimento(int sequencia);
  static void SolicitaPrecoUnitario(int codproduto, double& preco, bool& precoatualizado);
  static void SolicitaValorTotalProduto(double quantidade, double& preco);
  // The item-values window with the description: false when it was cancelled.
  static bool SolicitaValoresProduto(const QString& descricao, double& quantidade, double& preco);
  // The price-list choice for the product: false when not confirmed (indisponivel: the program lacks it).
  static bool SelecionaPrecoProduto(int codproduto, double& preco, bool& indisponivel);

  // --- Cancelling items and the open sale (UPDV.Cancelamento.cpp) ---
  // The checks and the window for one item; codprodutovenda: the item number proposed (0: typed).
  static void CancelaItem(int codprodutovenda);
  // Marks the item cancelled and gives its stock back in one transaction, then the totals; never raises
  // (a failure is logged and "Impossível Cancelar o Item!" shown, and the item stays as it was).
  static void CancelaItemVenda(int codvenda, int sequencia, const QString& motivo);
  // The authorisation and the question; true when the cancellation of the open sale was started.
  static bool CancelaVenda();
  // As an order, by contingency voiding or by voiding the number at SEFAZ (then the till is freed). Without
  // the voiding routine, a sale that never reached SEFAZ, has no payment line and holds the last number of
  // its series is removed with its stock given back, the number returned to the series and the till freed;
  // any other sale, or a route whose routine is missing, answers "Função Não Disponível!".
  static void CancelaVendaAberta(int codvenda);
  // After a road that may end the sale without its document: when its NFC-e ended cancelled or voided and
  // no copy of the sale holds an issued document, the Farmácia Popular authorisation it carried is reversed.
  static void EstornaFarmaciaPopularSemDocumento(int codvenda);

  // --- Receipt and shift-report e-mail (UPDV.Email.cpp) ---
  // Mails the sale's receipt PDF to configuracao2.pdv_email_enviarao_finalizarvenda through the NFC-e
  // settings' server; only the SMTP exchange runs in the background. Never raises: every failure goes to
  // the error log, and the temporary PDF is deleted once the send ended.
  static void EnviarCupomFinalizacaoEmail(int codvenda);
  // Mails the shift report anexo through configuracao2's server, when switched on. Never raises.
  static void EnviarFechamentoEmail(int codmovimento, const QString& anexo);

  // --- Finishing a sale (UPDV.Finaliza.cpp) ---
  // Customer notes, change, drawer, NFC-e or order, cash book, printouts, promotion, release, exchange
  // coupon, in that order, each step logged. False for codvenda <= 0 or when a step failed (shown). A
  // drawer error, and after the NFC-e a failure to print, e-mail or settle comandas, is shown and the
  // sale is still posted and the till released.
  static bool FechaVenda(int codvenda, bool NaoImprimir, int* Emitida = nullptr);
  // The order route or the NFC-e with its print, e-mails and comandas; codvenda follows the sale when
  // a contingency issue moves it to a new number. False when the sale did not get its document (not
  // authorised, shown): nothing after it may run.
  static bool Finalizavenda(int& codvenda, bool NaoImprimir);
  static void AdicionaClienteObservacao(int codvenda);
  // " Saldo Disponível " and the customer's available credit, once per sale.
  static void GravaSaldoClienteOBSVenda(int codvenda);
  static void AtualizaTotalTrocoVenda(int codvenda);
  // The coupons of the active receipt promotion the sale earns, recorded and printed.
  static void AplicarPromoRecibo(int codvenda);
  // True for the status of an NFC-e that was issued (authorised, or issued offline in contingency).
  static bool NFCeEmitida(const QString& status);
  // A sale whose NFC-e was neither authorised nor issued offline: "NFC-e não Transmitida!" with SEFAZ's
  // last answer for it, logged under the routine and shown.
  static void AvisaNFCeNaoTransmitida(const QString& rotina, int codvenda);
  // Whether the sale may be issued: a pharmacy's sale holding a controlled medicine only with every
  // prescription and batch stored. False with the operator told (and the log) otherwise.
  static bool ReceituarioPermiteEmissao(int codvenda);
  // A sale found open at start-up whose NFC-e was already issued (status as its row has it): posted to
  // the cash book (once per payment line) and the till released. Any other status: only released.
  static void ConcluiVendaEmitida(int codvenda, const QString& status);

  // --- Comandas (UPDV.Comandas.cpp) ---
  // For the sale's live comanda items: the order item's stock given back and the sale item's taken, and
  // each comanda's order finished with the sale, in one transaction. Errors reach the caller.
  // Claims an open comanda's order for the kiosk's open sale and copies its valid lines into it (add-on
  // lines at 0), all or none. Nenhuma when there is no such open comanda, it is in the sale already, it
  // has no lines, or on an error (logged); Recusada, the customer told why, when another sale holds it
  // ("Comanda N Já Importada em Outra Venda!") or it is not open for import. The stock moves when the sale
  // is issued.
  enum class TImportacaoComanda { Nenhuma, Importada, Recusada };
  static TImportacaoComanda ImportaComandaKiosk(const QString& codigo);
  // ItemComanda: whether an item came from a comanda, when the caller read it already.
  static void ConsolidarComandasDaVenda(int codvenda, std::optional<bool> ItemComanda = std::nullopt);
  // A sale taken up again: each of its comandas is claimed for it once more; the lines of one another
  // sale has taken or finished meanwhile are cancelled in it, and the operator is told.
  static void ConfereComandasRecuperadas(int codvenda);
  // Offers to turn the till's last sale finished as an order into an NFC-e.
  static void TransformaUltimoPedidoEmNFCe();
};
using PDV = TPDV;
