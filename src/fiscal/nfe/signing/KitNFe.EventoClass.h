/*
 * One TInfEvento serves all event types: tpEvento says which fields of its detEvento matter, and
 * the others keep their initial values. The lists grow through New(), which the XML reader calls
 * once per element before it fills the new item. TInfEventoCollectionItem keeps an event, its
 * signature and the answer to it together. Two values carry a rule of their own: SetxCondUso
 * replaces an empty text, and cOrgao() falls back to the access key.
 */
#pragma once
// The NF-e events in memory: one event's identification and detail (every event type's fields and
// groups), the authority's answer to one event, and the batch of events.
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/KitDFe.RTC.Classes.h"
#include "fiscal/nfe/model/KitDFe.Signature.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/xml/KitObjectList.h"

#include <QByteArray>
#include <QString>

namespace kit {

// Errors of the event units.
class EventoException : public EKitException {
public:
  using EKitException::EKitException;
};

// Recipient of the event's document. When read from XML, the totals found in the same dest element
// do not land here but in vNF, vICMS and vST of TDetEvento.
class TDestinatario : public TKitGroup<TDestinatario> {
public:
  QString UF, CNPJCPF, idEstrangeiro, IE;
};

class TitemPedidoCollectionItem : public TKitGroup<TitemPedidoCollectionItem> {
public:
  int numItem = 0;
  // Read with four decimals, unlike the money values, which are read with two.
  Currency qtdeItem;
};
class TitemPedidoCollection final : public TKitCollection<TitemPedidoCollectionItem> {};

// The authorised downloaders of an interested-party event (the document model has its own, in kit::nfe).
class TautXMLCollectionItem : public TKitGroup<TautXMLCollectionItem> {
public:
  // One field for either kind of taxpayer number, company or individual; the reader fills it
  // through ObterCNPJCPF.
  QString CNPJCPF;
};
class TautXMLCollection final : public TKitCollection<TautXMLCollectionItem> {};

class TdetPagCollectionItem : public TKitGroup<TdetPagCollectionItem> {
public:
  TpcnIndicadorPagamento indPag = ipVista;
  // The cast picks the enumerator of value zero. The reader converts tPag and tBand only when
  // their tags hold text, so a payment without them keeps this value.
  TpcnFormaPagamento tPag = TpcnFormaPagamento(0);
  QString xPag;
  Currency vPag;
  // Read as a date only, without a time of day.
  TDateTime dPag;
  QString CNPJPag, UFPag, CNPJIF;
  TpcnBandeiraCartao tBand = TpcnBandeiraCartao(0);
  QString cAut, CNPJReceb, UFReceb;
};
class TdetPagCollection final : public TKitCollection<TdetPagCollectionItem> {};

// ---- tax-reform lists -----------------------------------------------------------------------------------

class TgIBSgCBS_CredPres : public TKitGroup<TgIBSgCBS_CredPres> {
public:
  // One class for both taxes, so the reader can fill gIBSCredPres and gCBSCredPres in the same
  // loop.
  double pCredPres = 0, vCredPres = 0;
};
class TgCredPresCollectionItem : public TKitGroup<TgCredPresCollectionItem> {
public:
  // In this and the other tax-reform lists, the reader sets nItem from the position of the element
  // in the XML, starting at 1.
  int nItem = 0;
  double vBCCredPres = 0;
  TcCredPres cCredPres = cpNenhum;
  TgIBSgCBS_CredPres gIBSCredPres, gCBSCredPres;
};
class TgCredPresCollection final : public TKitCollection<TgCredPresCollectionItem> {};

// Each list has its own stock-control class because the tag names differ by event: qConsumo and
// uConsumo here, qtde and unidade for the ZFM list. The names match the XML tags the reader asks
// for.
class TgControleEstoque : public TKitGroup<TgControleEstoque> {
public:
  double qConsumo = 0;
  QString uConsumo;
};
class TgConsumoCollectionItem : public TKitGroup<TgConsumoCollectionItem> {
public:
  int nItem = 0;
  double vIBS = 0, vCBS = 0;
  TgControleEstoque gControleEstoque;
  // The other document this consumption refers to. Of the lists here, only this one carries such a
  // reference.
  TDFeReferenciado DFeReferenciado;
};
class TgConsumoCollection final : public TKitCollection<TgConsumoCollectionItem> {};

// Read from the same gConsumo tag as TgConsumoCollectionItem; the event type decides which of the
// two lists receives the element.
class TgControleEstoqueZFM : public TKitGroup<TgControleEstoqueZFM> {
public:
  double qtde = 0;
  QString unidade;
};
class TgConsumoZFMCollectionItem : public TKitGroup<TgConsumoZFMCollectionItem> {
public:
  int nItem = 0;
  double vIBS = 0, vCBS = 0;
  TgControleEstoqueZFM gControleEstoque;
};
class TgConsumoZFMCollection final : public TKitCollection<TgConsumoZFMCollectionItem> {};

class TgControleEstoquePerecimento : public TKitGroup<TgControleEstoquePerecimento> {
public:
  double qPerecimento = 0;
  QString uPerecimento;
};
class TgPerecimentoCollectionItem : public TKitGroup<TgPerecimentoCollectionItem> {
public:
  int nItem = 0;
  double vIBS = 0, vCBS = 0;
  TgControleEstoquePerecimento gControleEstoque;
};
class TgPerecimentoCollection final : public TKitCollection<TgPerecimentoCollectionItem> {};

// The supplier's variant of the loss record. It repeats vIBS and vCBS inside the stock control, so
// it cannot share TgControleEstoquePerecimento.
class TgControleEstoquePerecimentoForn : public TKitGroup<TgControleEstoquePerecimentoForn> {
public:
  double qPerecimento = 0;
  QString uPerecimento;
  double vIBS = 0, vCBS = 0;
};
class TgPerecimentoFornCollectionItem : public TKitGroup<TgPerecimentoFornCollectionItem> {
public:
  int nItem = 0;
  // Values of the item itself, read from its own child tags. They are separate from the pair of
  // the same name in gControleEstoque, and neither is computed from the other.
  double vIBS = 0, vCBS = 0;
  TgControleEstoquePerecimentoForn gControleEstoque;
};
class TgPerecimentoFornCollection final : public TKitCollection<TgPerecimentoFornCollectionItem> {};

class TgControleEstoqueImobilizacao : public TKitGroup<TgControleEstoqueImobilizacao> {
public:
  double qImobilizado = 0;
  QString uImobilizado;
};
class TgImobilizacaoCollectionItem : public TKitGroup<TgImobilizacaoCollectionItem> {
public:
  int nItem = 0;
  double vIBS = 0, vCBS = 0;
  TgControleEstoqueImobilizacao gControleEstoque;
};
class TgImobilizacaoCollection final : public TKitCollection<TgImobilizacaoCollectionItem> {};

class TgControleEstoqueComb : public TKitGroup<TgControleEstoqueComb> {
public:
  double qComb = 0;
  QString uComb;
};
class TgConsumoCombCollectionItem : public TKitGroup<TgConsumoCombCollectionItem> {
public:
  int nItem = 0;
  double vIBS = 0, vCBS = 0;
  TgControleEstoqueComb gControleEstoque;
};
class TgConsumoCombCollection final : public TKitCollection<TgConsumoCombCollectionItem> {};

class TgCreditoCollectionItem : public TKitGroup<TgCreditoCollectionItem> {
public:
  int nItem = 0;
  // These names differ from the vIBS and vCBS of the other items, so code written generically for
  // those two fields does not fit this class.
  double vCredIBS = 0, vCredCBS = 0;
};
class TgCreditoCollection final : public TKitCollection<TgCreditoCollectionItem> {};

class TgControleEstoqueItemNaoFornecido : public TKitGroup<TgControleEstoqueItemNaoFornecido> {
public:
  double qNaoFornecida = 0;
  QString uNaoFornecida;
};
class TgItemNaoFornecidoCollectionItem : public TKitGroup<TgItemNaoFornecidoCollectionItem> {
public:
  int nItem = 0;
  double vIBS = 0, vCBS = 0;
  TgControleEstoqueItemNaoFornecido gControleEstoque;
};
class TgItemNaoFornecidoCollection final : public TKitCollection<TgItemNaoFornecidoCollectionItem> {};

// ---- the event --------------------------------------------------------------------------------------------

// The conditions of use of the correction letter, stored when xCondUso is assigned an empty text.
extern const char* const kCondicoesUsoCCe;

// Fields of the different event types side by side. Nothing here checks that a field belongs to
// the type in tpEvento, so whoever fills or reads the object has to go by that type.
class TDetEvento : public TKitGroup<TDetEvento> {
public:
  // descEvento is the text as read from XML. The text that belongs to the type comes from
  // TInfEvento::DescEvento().
  QString versao, descEvento, xCorrecao;
  // Empty until SetxCondUso has been called once: a new object does not start with the standard
  // conditions.
  QString xCondUso() const { return FxCondUso; }
  // The replacement happens on assignment, not on reading, so an empty text can never be stored
  // through this setter. Ler_DetEvento calls it for every event type, so an event read without the
  // tag also ends up with the standard text.
  void SetxCondUso(const QString& v) { FxCondUso = v.isEmpty() ? QString::fromUtf8(kCondicoesUsoCCe) : v; }
  QString nProt, xJust;
  int cOrgaoAutor = 0;
  TpcnTipoAutor tpAutor = taEmpresaEmitente;
  QString verAplic, chNFeRef;
  TDateTime dhEmi;
  TTipoNFe tpNF = tnEntrada;
  QString IE;
  TDestinatario dest;
  // Filled from inside the dest element, together with the recipient.
  Currency vNF, vICMS, vST;
  TitemPedidoCollection itemPedido;
  QString idPedidoCancelado;
  TDateTime dhEntrega;
  QString nDoc, xNome;
  double latGPS = 0, longGPS = 0;
  QString hashComprovante;
  TDateTime dhHashComprovante;
  // Protocol of an earlier event, as opposed to nProt above; the two are read from separate tags.
  QString nProtEvento;
  TautXMLCollection autXML;
  TAutorizacao tpAutorizacao = taNaoPermite;
  TDateTime dhTentativaEntrega;
  int nTentativa = 0;
  TtpMotivo tpMotivo = tmNaoEncontrado;
  QString xJustMotivo, hashTentativaEntrega;
  TDateTime dhHashTentativaEntrega;
  QString UF;
  TdetPagCollection detPag;
  QString tpEventoAut;
  // The reader fills at most one of the lists from here to gCredito, chosen by the event type; the
  // others stay empty.
  TgCredPresCollection gCredPres;
  TgConsumoCollection gConsumo;
  TgConsumoZFMCollection gConsumoZFM;
  TgPerecimentoCollection gPerecimento;
  TgPerecimentoFornCollection gPerecimentoForn;
  TgItemNaoFornecidoCollection gItemNaoFornecido;
  TgImobilizacaoCollection gImobilizacao;
  TgConsumoCombCollection gConsumoComb;
  TgCreditoCollection gCredito;
  // Shared by three event types: the acceptance of a debit by credit note and the two answers to a
  // credit transfer in a succession (IBS and CBS).
  TIndAceitacao indAceitacao = iaNaoAceite;
  TDateTime dPrevEntrega;

private:
  QString FxCondUso;
};

class TInfEvento : public TKitGroup<TInfEvento> {
public:
  QString id;
  // The stored code; when 0, the state code at the start of chNFe (0 when it is none).
  int cOrgao() const;
  // Stores the code as given, without a check. Zero does not mean "no body" but makes cOrgao() use
  // the key again.
  void SetcOrgao(int v) { FcOrgao = v; }
  TKitTipoAmbiente tpAmb = taProducao;
  QString CNPJ, chNFe;
  TDateTime dhEvento;
  // Has to be set before the detail is read, because Ler_DetEvento chooses the type-specific tags
  // by it.
  TKitTipoEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  QString versaoEvento;
  TDetEvento detEvento;

  // The text of descEvento for the type; empty for a type without one.
  QString DescEvento() const;
  // The six-digit code ("110111").
  QString TipoEvento() const;
  // The title printed on event reports.
  static QString DescricaoTipoEvento(TKitTipoEvento TipoEvento);
  static QString DescEventoDe(TKitTipoEvento TipoEvento);

private:
  // Kept private so that callers go through cOrgao() and do not miss the fallback.
  int FcOrgao = 0;
};

// One access key taken from a chNFePend element of the answer.
class TRetchNFePendCollectionItem : public TKitGroup<TRetchNFePendCollectionItem> {
public:
  QString ChavePend;
};
class TRetchNFePendCollection final : public TKitCollection<TRetchNFePendCollectionItem> {};

// The answer to one event. Its cOrgao is a plain field, so a zero here stays zero, unlike in
// TInfEvento.
class TRetInfEvento : public TKitGroup<TRetInfEvento> {
public:
  QString Id;
  TKitTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cOrgao = 0;
  int cStat = 0;
  QString xMotivo, chNFe;
  TKitTipoEvento tpEvento = teNaoMapeado;
  QString xEvento;
  int nSeqEvento = 0;
  // Holds the CNPJ or, when the answer has none, the CPF.
  QString CNPJDest, emailDest;
  int cOrgaoAutor = 0;
  TDateTime dhRegEvento;
  QString nProt;
  TRetchNFePendCollection chNFePend;
  // UTF-8 bytes of the answer's infEvento element alone, without the retEvento around it.
  QByteArray XML;
  QString NomeArquivo;
};

class TInfEventoCollectionItem : public TKitGroup<TInfEventoCollectionItem> {
public:
  // Request and answer each have their own tpEvento, chNFe and nSeqEvento. Nothing here keeps them
  // equal.
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEvento RetInfEvento;
  QString XML;
};
class TInfEventoCollection final : public TKitCollection<TInfEventoCollectionItem> {};

// An item that carries an answer only, without the request or a signature.
class TRetInfEventoCollectionItem : public TKitGroup<TRetInfEventoCollectionItem> {
public:
  TRetInfEvento RetInfEvento;
};
class TRetInfEventoCollection final : public TKitCollection<TRetInfEventoCollectionItem> {};

} // namespace kit
