/*
 * Checks, with GoogleTest, how lots of fiscal events are written as XML and how event texts and
 * the answers to them are read back. Cancelamento() puts a filled cancellation into a TEventoNFe;
 * a test then changes the type or some fields, calls GerarXml() and examines XmlEnvio,
 * ListaDeAlertas and the event Id. For reading, Evento(), EventoConsumo(), ProcCancelamento() and
 * kRetorno supply texts, which go to TRetEventoNFe through XmlRetorno and LerXml(), or straight
 * into a lot through LerXMLFromString(). Most tests are tables whose rows hold a change and the
 * text, alert or value expected from it. Cancelamento() also rewrites the lot's number, version
 * and time zone, so other lot settings have to be made after its last call.
 */
#include "fiscal/nfe/signing/KitNFe.EnvEvento.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/signing/KitNFe.RetEnvEvento.h"
#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace test_Eventos {

using namespace kit;

namespace {

// The key holds state 35, year and month 2501 and the CNPJ, so it starts with
// 35250111222333000181, and it is 44 characters long. The last argument is the document model: 65
// here, against 55 in the keys named chaveNFe, and the EPEC cases depend on that difference. The
// series is a parameter because certain series change how the author is written.
QString Chave(int serie = 1)
{
  return GerarChaveAcesso(35, bv::FromQDate(QDate(2025, 1, 15)), QStringLiteral("11222333000181"), serie, 1, 1,
                          12345678, 65);
}

// A lot of one cancellation of the key, ready to write.
TInfEventoCollectionItem* Cancelamento(TEventoNFe& lote, const QString& chave = Chave(),
                                       const QString& justificativa = QStringLiteral("Venda cancelada pelo cliente"))
{
  // The header is set again on every call. Two calls on one lot give two events under the same
  // number 42, and a time zone changed between the calls is lost.
  lote.Versao = QStringLiteral("1.00");
  lote.idLote = 42;
  // A fixed offset makes the written times independent of the machine and of the state in the key.
  // Without it the exact text expected of a lot could differ from one computer to another.
  lote.TimeZoneConf.ModoDeteccao = tzManual;
  lote.TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
  // The lot owns the item; the pointer returned is just a handle for changing it. Tests keep such
  // pointers while they add more events to the same lot, so the list must not move its items when
  // it grows.
  TInfEventoCollectionItem* item = lote.Evento.New();
  item->InfEvento.chNFe = chave;
  // The punctuation is deliberate: the lot is expected to write the bare digits 11222333000181, so
  // each test that looks at the author also covers the cleaning of the number.
  item->InfEvento.CNPJ = QStringLiteral("11.222.333/0001-81");
  item->InfEvento.tpAmb = taHomologacao;
  item->InfEvento.dhEvento = bv::FromQDateTime(QDateTime(QDate(2025, 1, 15), QTime(10, 5, 0)));
  item->InfEvento.tpEvento = teCancelamento;
  item->InfEvento.nSeqEvento = 1;
  // The protocol has exactly 15 digits, the shortest length that raises no alert. The default
  // justification is likewise above its minimum of 15 characters, so an untouched cancellation
  // builds with an empty alert list.
  item->InfEvento.detEvento.nProt = QStringLiteral("135250000000001");
  item->InfEvento.detEvento.xJust = justificativa;
  return item;
}

// Matches part of an alert, not the whole, so a test can name just the identifier, just the
// message or both. It cannot tell one matching alert from several; tests that care about the
// number count the list themselves.
bool TemAlerta(const TEventoNFe& lote, const QString& trecho)
{
  for (const QString& a : lote.ListaDeAlertas)
    if (a.contains(trecho)) return true;
  return false;
}

TEST(EventoModelo, OrganCodeConditionsOfUseAndTexts)
{
  // A zero in the first column means the organ is not assigned. It is then taken from the first
  // two characters of the key: 35250111... gives 35 and the single character 4 gives 4, while an
  // empty key or one starting with NF gives 0, since NF is no number. An assigned 91 wins over the
  // 35 in the key.
  struct {
    int atribuido;
    const char* chave;
    int lido;
  } orgaos[] = {{0, "35250111222333000181", 35}, {0, "", 0}, {0, "NF35", 0}, {0, "4", 4}, {91, "35250111", 91}};
  for (const auto& o : orgaos) {
    TInfEvento e;
    e.chNFe = QString::fromLatin1(o.chave);
    if (o.atribuido) e.SetcOrgao(o.atribuido);
    EXPECT_EQ(e.cOrgao(), o.lido) << o.chave;
  }

  // A new detail has no conditions of use. The standard text comes from passing an empty text to
  // the setter, not from construction, so code that needs the text must make that call.
  TDetEvento d;
  EXPECT_TRUE(d.xCondUso().isEmpty());
  d.SetxCondUso({});
  // The length is checked apart from the text, so a lost or doubled character at one of the joins
  // between the literals shows as a number before the long comparison below.
  EXPECT_EQ(d.xCondUso().size(), 525);
  EXPECT_EQ(d.xCondUso(),
            QLatin1String(
      "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro"
      " de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, de"
      "sde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais c"
      "omo: base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; I"
      "I - a correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; III - a dat"
      "a de emissao ou de saida."));
  d.SetxCondUso(QStringLiteral("outra"));
  EXPECT_EQ(d.xCondUso(), "outra");
  // Only the empty text is replaced: blanks are a text of their own.
  d.SetxCondUso(QStringLiteral(" "));
  EXPECT_EQ(d.xCondUso(), " ");

  // Each row has the text for the descEvento element, the printed title and the numeric code. The
  // rows are picked where these differ: 110001 has two different texts, 112150 has a description
  // but no title of its own, and 790700 has a code but neither text.
  struct {
    TKitTipoEvento tipo;
    const char* desc;
    const char* titulo;
    const char* codigo;
  } textos[] = {
      {teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e", "110111"},
      {teCancSubst, "Cancelamento por substituicao", "Cancelamento por substituicao", "110112"},
      {teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", "Não Definido", "112150"},
      {teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento", "110001"},
      {teAverbacaoExportacao, "", "Não Definido", "790700"},
  };
  // The description and the code come from the event, while the title comes from a static function
  // that takes the type alone. The texts are read as UTF-8 because several have accents.
  for (const auto& t : textos) {
    TInfEvento e;
    e.tpEvento = t.tipo;
    EXPECT_EQ(e.DescEvento(), QString::fromUtf8(t.desc));
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(t.tipo), QString::fromUtf8(t.titulo));
    EXPECT_EQ(e.TipoEvento(), t.codigo);
  }
  // A value with no code: no code text, no description, no title.
  TInfEvento semCodigo;
  // The cast makes a value outside the named members of the enumeration. The lookups must fall
  // back to empty texts and to the default title instead of failing, since a type can hold such a
  // value.
  semCodigo.tpEvento = TKitTipoEvento(200);
  EXPECT_EQ(semCodigo.TipoEvento(), QString());
  EXPECT_EQ(semCodigo.DescEvento(), QString());
  EXPECT_EQ(TInfEvento::DescricaoTipoEvento(semCodigo.tpEvento), QStringLiteral("Não Definido"));

  // The collection owns its items and checks its bounds: with one item, index 0 works while 1 and
  // -1 throw EKitListError. Add() and New() both append an item and return a pointer to it.
  TInfEventoCollection lote;
  TInfEventoCollectionItem* primeiro = lote.Add();
  EXPECT_EQ(primeiro, lote.GetItem(0));
  EXPECT_THROW(lote.GetItem(1), EKitListError);
  EXPECT_THROW(lote.GetItem(-1), EKitListError);
  // SetItem() takes over a unique_ptr and replaces the item in place, so the count stays 1. It
  // does not extend the list: index 1, just past the end, throws. The earlier pointer primeiro is
  // not used after the replacement.
  auto posto = std::make_unique<TInfEventoCollectionItem>();
  posto->InfEvento.chNFe = QStringLiteral("35");
  lote.SetItem(0, std::move(posto));
  EXPECT_EQ(lote.GetItem(0)->InfEvento.chNFe, QStringLiteral("35"));
  EXPECT_EQ(lote.Count(), 1);
  EXPECT_THROW(lote.SetItem(1, std::make_unique<TInfEventoCollectionItem>()), EKitListError);
  TInfEventoCollection outro;
  TInfEventoCollectionItem* novo = outro.New();
  EXPECT_EQ(novo, outro.Items(0));
  EXPECT_EQ(outro.Count(), 1);
  // The item is made outside a list here, which shows that its starting values come from the type
  // itself and not from New().
  TgConsumoCollectionItem item;
  EXPECT_EQ(item.gControleEstoque.qConsumo, 0);
  EXPECT_TRUE(item.DFeReferenciado.chaveAcesso.isEmpty());
}

// Every type's description for descEvento and printed title, as the table of event types gives them.
TEST(EventoModelo, EveryTypesDescriptionAndTitle)
{
  const struct {
    TKitTipoEvento tipo;
    const char* desc;
    const char* titulo;
  } textos[] = {
      {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
      {teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
      {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
      {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
      {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
      {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
      {teEPECNFe, "EPEC", "EPEC"},
      {teRegistroCTe, "CT-e Autorizado para NF-e", "CT-e Autorizado para NF-e"},
      {teCTeCancelado, "CT-e Cancelado", "CT-e Cancelado"},
      {teVistoriaSuframa, "Vistoria SUFRAMA", "Vistoria SUFRAMA"},
      {tePedProrrog1, "Pedido de Prorrogacao", "Pedido de Prorrogacao"},
      {tePedProrrog2, "Pedido de Prorrogacao", "Pedido de Prorrogacao"},
      {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", "Cancelamento de Pedido de Prorrogacao"},
      {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", "Cancelamento de Pedido de Prorrogacao"},
      {teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
      {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", "Confirmacao de Internalizacao da Mercadoria na SUFRAMA"},
      {teMDFeAutorizado, "MDF-e Autorizado", "MDF-e Autorizado"},
      {teCancSubst, "Cancelamento por substituicao", "Cancelamento por substituicao"},
      {teComprEntrega, "Comprovante de Entrega do CT-e", "Comprovante de Entrega do CT-e"},
      {teComprEntregaNFe, "Comprovante de Entrega da NF-e", "Comprovante de Entrega da NF-e"},
      {teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", "Cancelamento Comprovante de Entrega da NF-e"},
      {teAtorInteressadoNFe, "Ator interessado na NF-e", "Ator interessado na NF-e"},
      {teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", "Insucesso na Entrega da NF-e"},
      {teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", "Cancelamento Insucesso na Entrega da NF-e"},
      {teConcFinanceira, "ECONF", "ECONF"},
      {teCancConcFinanceira, "Cancelamento Conciliação Financeira", "Cancelamento Conciliação Financeira"},
      {teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento"},
      {tePagIntegLibCredPresAdq, "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente"},
      {teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção", "Importação em ALC/ZFM não convertida em isenção"},
      {tePerecPerdaRouboFurtoTranspContratFornec, "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor"},
      {teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado", "Fornecimento não realizado com pagamento antecipado"},
      {teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido", "Solicitação de Apropriação de crédito presumido"},
      {teDestItemConsPessoal, "Destinação de item para consumo pessoal", "Destinação de item para consumo pessoal"},
      {tePerecPerdaRouboFurtoTranspContratAqu, "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente"},
      {teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito", "Aceite de débito na apuração por emissão de nota de crédito"},
      {teImobilizacaoItem, "Imobilização de Item", "Imobilização de Item"},
      {teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível", "Solicitação de Apropriação de Crédito de Combustível"},
      {teSolicApropCredBensServicos, "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente", "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente"},
      {teManifPedTransfCredIBSSucessao, "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão"},
      {teManifPedTransfCredCBSSucessao, "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão"},
      {teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", "Não Definido"},
      {teEncerramento, "Encerramento", "ENCERRAMENTO"},
      {teEPEC, "EPEC", "EPEC"},
      {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
      {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
      {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
      {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
      {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", "Registro de Passagem para NF-e Cancelado"},
      {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", "Registro de Passagem para NF-e RFID"},
      {teMDFeCancelado, "MDF-e Cancelado", "MDF-e Cancelado"},
      {teMDFeCancelado2, "MDF-e Cancelado", "MDF-e Cancelado"},
      {teEventoFiscoPP1, "Evento Fisco", "Evento Fisco"},
      {teEventoFiscoPP2, "Evento Fisco", "Evento Fisco"},
      {teEventoFiscoCPP1, "Evento Fisco", "Evento Fisco"},
      {teEventoFiscoCPP2, "Evento Fisco", "Evento Fisco"},
      {teCTeAutorizado, "CT-e Autorizado", "CT-e Autorizado"},
      {teMDFeAutorizado2, "MDF-e Autorizado", "MDF-e Autorizado"},
      {teMDFeAutorizadoComCTe, "", "Não Definido"},
      {teRegPasNfeProMDFe, "", "Não Definido"},
      {teRegPasNfeProMDFeCte, "", "Não Definido"},
      {teRegPasAutMDFeComCte, "", "Não Definido"},
      {teCancelamentoMDFeAutComCTe, "", "Não Definido"},
      {teAverbacaoExportacao, "", "Não Definido"},
      {teComprEntregaCTe, "", "Não Definido"},
      {teCancComprEntregaCTe, "", "Não Definido"},
      {teRegistroPassagemMDFe, "", "Não Definido"},
      {teNaoMapeado, "", "Não Definido"},
  };
  // The type number is added to the failure text because many rows share a title, and the expected
  // text alone would not tell which row failed.
  for (const auto& t : textos) {
    TInfEvento e;
    e.tpEvento = t.tipo;
    EXPECT_EQ(e.DescEvento(), QString::fromUtf8(t.desc)) << int(t.tipo);
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(t.tipo), QString::fromUtf8(t.titulo)) << int(t.tipo);
  }
  // Every other member of the enumeration: no description, the title "Não Definido".
  const TKitTipoEvento todos[] = {
#define KIT_X(n, c) n,
      KIT_TIPO_EVENTO_LIST(KIT_X)
#undef KIT_X
  };
  // The array above is expanded from the list macro, so a new event type is checked here without
  // touching this test. If the new type is given a description or a title, it has to get a row in
  // the table, or the checks below fail for it.
  for (const TKitTipoEvento tipo : todos) {
    // Types with a row were compared in the loop before; what remains must have no description and
    // the default title.
    if (std::any_of(std::begin(textos), std::end(textos), [&](const auto& t) { return t.tipo == tipo; })) continue;
    TInfEvento e;
    e.tpEvento = tipo;
    EXPECT_EQ(e.DescEvento(), QString()) << int(tipo);
    EXPECT_EQ(TInfEvento::DescricaoTipoEvento(tipo), QStringLiteral("Não Definido")) << int(tipo);
  }
}

// A new event holds empty texts, zero numbers and the first member of each enumeration; every tax-reform item
// holds its sub-records with zero quantities and empty units.
TEST(EventoModelo, TheStartingValues)
{
  TInfEvento e;
  // Joining the texts checks them together: the result is empty only if each part is. When it
  // fails, the text printed is the content of the field that was not empty.
  EXPECT_EQ(e.id + e.CNPJ + e.chNFe + e.versaoEvento, QString());
  EXPECT_EQ(e.cOrgao(), 0);
  EXPECT_EQ(e.nSeqEvento, 0);
  EXPECT_EQ(e.tpAmb, taProducao);
  // An event starts with the unmapped type, so code that forgets to set the type gets neither a
  // description nor a detail of its own.
  EXPECT_EQ(e.tpEvento, teNaoMapeado);
  EXPECT_EQ(double(e.dhEvento), 0);
  const TDetEvento& d = e.detEvento;
  EXPECT_EQ(d.versao + d.descEvento + d.xCorrecao + d.xCondUso() + d.nProt + d.xJust + d.verAplic + d.chNFeRef + d.IE +
                d.idPedidoCancelado + d.nDoc + d.xNome + d.hashComprovante + d.nProtEvento + d.xJustMotivo +
                d.hashTentativaEntrega + d.UF + d.tpEventoAut + d.dest.UF + d.dest.CNPJCPF + d.dest.idEstrangeiro +
                d.dest.IE,
            QString());
  // Comparing lists instead of single values prints both sides on a failure, and the position that
  // differs names the field. The enumerations are cast to int so that they fit into one list with
  // the numbers.
  EXPECT_EQ(QList<int>({d.cOrgaoAutor, d.nTentativa, int(d.tpAutor), int(d.tpNF), int(d.tpAutorizacao),
                        int(d.tpMotivo), int(d.indAceitacao)}),
            QList<int>({0, 0, taEmpresaEmitente, tnEntrada, taNaoPermite, tmNaoEncontrado, iaNaoAceite}));
  // Five numbers and six dates, hence eleven zeros. An unset date is the value 0, which is how the
  // rest of the tests recognise a date that was not read.
  EXPECT_EQ(QList<double>({d.latGPS, d.longGPS, d.vNF.ToDouble(), d.vICMS.ToDouble(), d.vST.ToDouble(),
                           double(d.dhEmi), double(d.dhEntrega), double(d.dhHashComprovante),
                           double(d.dhTentativaEntrega), double(d.dhHashTentativaEntrega), double(d.dPrevEntrega)}),
            QList<double>(11, 0.0));
  // A count cannot be negative, so a sum of zero means that each of the twelve lists starts empty.
  EXPECT_EQ(d.itemPedido.Count() + d.autXML.Count() + d.detPag.Count() + d.gCredPres.Count() + d.gConsumo.Count() +
                d.gConsumoZFM.Count() + d.gPerecimento.Count() + d.gPerecimentoForn.Count() +
                d.gItemNaoFornecido.Count() + d.gImobilizacao.Count() + d.gConsumoComb.Count() + d.gCredito.Count(),
            0);
  const TdetPagCollectionItem pag;
  // A payment starts as paid at sight, in cash and with the first card brand, not as undefined.
  // Those defaults matter when writing: a payment that gives just part of the card data still goes
  // out with brand 01.
  EXPECT_EQ(QList<int>({int(pag.indPag), int(pag.tPag), int(pag.tBand)}), QList<int>({ipVista, fpDinheiro, bcVisa}));
  // The answer record starts with status 0 and an unmapped type. Later tests rely on this to tell
  // an answer that was never read from one that was.
  const TRetInfEvento r;
  EXPECT_EQ(QList<int>({int(r.tpAmb), r.cOrgao, r.cStat, int(r.tpEvento), r.nSeqEvento, r.cOrgaoAutor}),
            QList<int>({taProducao, 0, 0, teNaoMapeado, 0, 0}));

  TDetEvento lists;
  const TgCredPresCollectionItem* cred = lists.gCredPres.New();
  EXPECT_EQ(QList<double>({cred->gIBSCredPres.pCredPres, cred->gIBSCredPres.vCredPres, cred->gCBSCredPres.pCredPres,
                           cred->gCBSCredPres.vCredPres}),
            QList<double>(4, 0.0));
  // The credit code starts as "none", not as the first real code. Writing such an item gives an
  // empty cCredPres element and an alert.
  EXPECT_EQ(cred->cCredPres, cpNenhum);
  const auto* consumo = lists.gConsumo.New();
  EXPECT_EQ(consumo->gControleEstoque.qConsumo, 0);
  EXPECT_EQ(consumo->gControleEstoque.uConsumo + consumo->DFeReferenciado.chaveAcesso, QString());
  const auto* zfm = lists.gConsumoZFM.New();
  const auto* perec = lists.gPerecimento.New();
  const auto* forn = lists.gPerecimentoForn.New();
  const auto* naoForn = lists.gItemNaoFornecido.New();
  const auto* imob = lists.gImobilizacao.New();
  const auto* comb = lists.gConsumoComb.New();
  EXPECT_EQ(QList<double>({zfm->gControleEstoque.qtde, perec->gControleEstoque.qPerecimento,
                           forn->gControleEstoque.qPerecimento, forn->gControleEstoque.vIBS, forn->gControleEstoque.vCBS,
                           naoForn->gControleEstoque.qNaoFornecida, imob->gControleEstoque.qImobilizado,
                           comb->gControleEstoque.qComb}),
            QList<double>(8, 0.0));
  EXPECT_EQ(zfm->gControleEstoque.unidade + perec->gControleEstoque.uPerecimento + forn->gControleEstoque.uPerecimento +
                naoForn->gControleEstoque.uNaoFornecida + imob->gControleEstoque.uImobilizado +
                comb->gControleEstoque.uComb,
            QString());

  // Assign() has to copy the document; the target is a separate item that started empty, so
  // equality can come only from the copy.
  TautXMLCollectionItem de, para;
  de.CNPJCPF = QStringLiteral("11222333000181");
  para.Assign(de);
  EXPECT_EQ(para.CNPJCPF, de.CNPJCPF);
}

TEST(EventoEscrita, ACancellationLot)
{
  TEventoNFe lote;
  TInfEventoCollectionItem* item = Cancelamento(lote);
  // The default cancellation must build without an alert. Most later tests change one thing in
  // this same event, so a problem here would show up in many of them.
  ASSERT_TRUE(lote.GerarXml());
  EXPECT_TRUE(lote.ListaDeAlertas.isEmpty()) << lote.ListaDeAlertas.join(u'\n');
  // The Id is ID, the type code, the key and the sequence in two digits: 2 + 6 + 44 + 2 gives the
  // 54 characters checked below. GerarXml() stores it in the event, so it is readable only after a
  // build.
  const QString id = QStringLiteral("ID110111") + Chave() + QStringLiteral("01");
  EXPECT_EQ(item->InfEvento.id, id);
  EXPECT_EQ(id.size(), 54);
  // The whole text is compared once, which fixes the order of the elements and shows that no XML
  // declaration is written. The organ 35 comes from the key, the CNPJ has lost its punctuation,
  // and the three version values and verEvento repeat the lot's version.
  EXPECT_EQ(lote.XmlEnvio,
            QStringLiteral("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>42</idLote>"
                           "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"%1\">"
                           "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%2</chNFe>"
                           "<dhEvento>2025-01-15T10:05:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                           "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                           "<descEvento>Cancelamento</descEvento><nProt>135250000000001</nProt>"
                           "<xJust>Venda cancelada pelo cliente</xJust></detEvento></infEvento></evento></envEvento>")
                .arg(id, Chave()));

  // The sequence takes two digits at least; a prefixed key gives the Id of the bare key.
  TEventoNFe outro;
  // Sequence 12 fills both digits of the Id, while 1 becomes 01 in the other event. Both events
  // belong to one lot, so each Id is built from its own event and not from the lot.
  Cancelamento(outro)->InfEvento.nSeqEvento = 12;
  TInfEventoCollectionItem* prefixada = Cancelamento(outro, QStringLiteral("NFe") + Chave());
  outro.GerarXml();
  EXPECT_EQ(outro.Evento.Items(0)->InfEvento.id, QStringLiteral("ID110111") + Chave() + QStringLiteral("12"));
  EXPECT_EQ(prefixada->InfEvento.id, id);
  // The prefix is dropped for the Id and for the check of the key, but the chNFe element still
  // carries it as it was given. The element is then three characters too long, which is reported
  // separately.
  EXPECT_TRUE(outro.XmlEnvio.contains(QStringLiteral("<chNFe>NFe") + Chave() + QStringLiteral("</chNFe>")));
  EXPECT_FALSE(TemAlerta(outro, QStringLiteral("Chave de NF-e inválida"))) << outro.ListaDeAlertas.join(u'\n');
}

// Under a default prefix the lot's elements take it, as every element the writer makes.
TEST(EventoEscrita, TheLotsElementsTakeTheDefaultPrefix)
{
  TEventoNFe lote;
  Cancelamento(lote);
  lote.PrefixoPadrao = QStringLiteral("nfe");
  // The prefix is a setting of the lot, read when the text is built, so it has to be in place
  // before this call.
  lote.GerarXml();
  EXPECT_TRUE(lote.XmlEnvio.startsWith(QStringLiteral("<nfe:envEvento "))) << lote.XmlEnvio;
  // The space after each name keeps the search to the opening tag with attributes: evento must not
  // be satisfied by a longer name that merely begins the same way.
  for (const char* e : {"<nfe:evento ", "<nfe:infEvento ", "<nfe:detEvento "})
    EXPECT_TRUE(lote.XmlEnvio.contains(QLatin1String(e))) << e << ": " << lote.XmlEnvio;
}

// Every build starts afresh: the alerts of the last one only, the Ids of the events as they now stand.
TEST(EventoEscrita, EachBuildRewritesTheLot)
{
  TEventoNFe lote;
  // The five letters of the justification are below its minimum of 15 characters, which gives
  // exactly one alert to follow through two builds.
  TInfEventoCollectionItem* item = Cancelamento(lote, Chave(), QStringLiteral("curta"));
  lote.GerarXml();
  const QStringList alertas = lote.ListaDeAlertas;
  ASSERT_EQ(alertas.size(), 1) << alertas.join(u'\n');
  item->InfEvento.nSeqEvento = 2;
  lote.GerarXml();
  // If the list were not emptied first, the second build would leave the same alert twice.
  EXPECT_EQ(lote.ListaDeAlertas, alertas);
  EXPECT_EQ(item->InfEvento.id, QStringLiteral("ID110111") + Chave() + QStringLiteral("02"));
  // One event after two builds shows that the text is replaced and not appended. The name is
  // searched in lower case with its space, so envEvento does not count.
  EXPECT_EQ(lote.XmlEnvio.count(QLatin1String("<evento ")), 1);
  EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<nSeqEvento>2</nSeqEvento>"))) << lote.XmlEnvio;
}

TEST(EventoEscrita, ContentProblemsBecomeAlerts)
{
  // A row prepares a lot and gives up to three expectations: an alert, a piece that must be in the
  // text and a piece that must not. A null alert is strict, since it demands an empty list; a null
  // text skips that check. The rows show a rule the writer keeps: bad content is reported but
  // still written, so the caller decides what to do with it.
  struct Caso {
    const char* nome;
    std::function<void(TEventoNFe&)> prepara;
    const char* alerta;   // nullptr: none
    const char* contem;   // in XmlEnvio
    const char* naoContem;
  } casos[] = {
      {"chave curta", [](TEventoNFe& l) { Cancelamento(l, Chave().left(43)); }, "ID:HP07/ID() - ID de Evento inválido",
       "<infEvento Id=\"ID110111", nullptr},
      {"chave com dígito errado",
       [](TEventoNFe& l) { Cancelamento(l, Chave().left(43) + (Chave().endsWith(u'0') ? QStringLiteral("1") : QStringLiteral("0"))); },
       "ID:HP12/chNFe() - Chave de NF-e inválida", "<chNFe>", nullptr},
      {"prefixo NFe", [](TEventoNFe& l) { Cancelamento(l, QStringLiteral("NFe") + Chave()); }, "Tamanho maior que o máximo permitido",
       "Id=\"ID110111", nullptr},
      {"justificativa curta", [](TEventoNFe& l) { Cancelamento(l, Chave(), QStringLiteral("curta demais")); },
       "Tamanho menor que o mínimo permitido", "<xJust>curta demais</xJust>", nullptr},
      {"sem justificativa", [](TEventoNFe& l) { Cancelamento(l, Chave(), QString()); }, "Nenhum valor informado", "<xJust></xJust>", nullptr},
      {"série de CPF", [](TEventoNFe& l) { Cancelamento(l, Chave(920)); }, "ID:HP11/CPF(CPF) - Conteúdo inválido", "<CPF>22333000181</CPF>", "<CNPJ>"},
      {"sem autor", [](TEventoNFe& l) { Cancelamento(l)->InfEvento.CNPJ.clear(); }, nullptr, "<CNPJ>11222333000181</CNPJ>", nullptr},
      {"CNPJ do autor inválido", [](TEventoNFe& l) { Cancelamento(l)->InfEvento.CNPJ = QStringLiteral("11222333000182"); },
       "ID:HP10/CNPJ(CNPJ(MF)) - Conteúdo inválido", "<CNPJ>11222333000182</CNPJ>", nullptr},
      {"chave substituta inválida",
       [](TEventoNFe& l) {
         TInfEvento& e = Cancelamento(l)->InfEvento;
         e.tpEvento = teCancSubst;
         // The replaced key takes the first 43 characters and a last digit that is sure to differ:
         // 1 where the right one is 0, and 0 otherwise. The length stays 44, so only the check
         // digit is wrong.
         e.detEvento.chNFeRef = Chave().left(43) + (Chave().endsWith(u'0') ? QStringLiteral("1") : QStringLiteral("0"));
       },
       "ID:HP25/chNFeRef() - Chave de NF-e Refenciada inválida", "<chNFeRef>", nullptr},
      {"CNPJ do destinatário do EPEC inválido",
       [](TEventoNFe& l) {
         TInfEvento& e = Cancelamento(l)->InfEvento;
         e.tpEvento = teEPECNFe;
         e.detEvento.dest.UF = QStringLiteral("SP");
         // One above 11444777000161, the number used elsewhere as a valid CNPJ, so the format is
         // right and just the check digit fails.
         e.detEvento.dest.CNPJCPF = QStringLiteral("11444777000162");
       },
       "ID:HP28/CNPJ(CNPJ(MF)) - Conteúdo inválido", "<dest><UF>SP</UF><CNPJ>11444777000162</CNPJ></dest>", nullptr},
      {"CPF do destinatário do EPEC inválido",
       [](TEventoNFe& l) {
         TInfEvento& e = Cancelamento(l)->InfEvento;
         e.tpEvento = teEPECNFe;
         e.detEvento.dest.UF = QStringLiteral("SP");
         // Eleven digits make this a CPF and choose the CPF element. It differs from 12345678909,
         // the valid one in other cases, in its last digit alone.
         e.detEvento.dest.CNPJCPF = QStringLiteral("12345678900");
       },
       "ID:HP29/CPF(CPF) - Conteúdo inválido", "<dest><UF>SP</UF><CPF>12345678900</CPF></dest>", nullptr},
      {"acentos", [](TEventoNFe& l) { Cancelamento(l, Chave(), QStringLiteral("Operação não concluída")); }, nullptr,
       "<xJust>Operacao nao concluida</xJust>", nullptr},
      {"tipo sem detalhe", [](TEventoNFe& l) { Cancelamento(l)->InfEvento.tpEvento = teAverbacaoExportacao; }, nullptr,
       "<verEvento>1.00</verEvento></infEvento>", "detEvento"},
      {"dois autXML",
       [](TEventoNFe& l) {
         TInfEvento& e = Cancelamento(l)->InfEvento;
         e.tpEvento = teAtorInteressadoNFe;
         TDetEvento& d = e.detEvento;
         // Two documents where one is allowed. The second is a CPF so that the expected element
         // can be found in the text, proving that the item past the limit is written too.
         d.autXML.New()->CNPJCPF = QStringLiteral("11444777000161");
         d.autXML.New()->CNPJCPF = QStringLiteral("12345678909");
       },
       "ID:#1/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 1",
       "<autXML><CPF>12345678909</CPF></autXML>", nullptr},
      {"CNPJ do interessado inválido",
       [](TEventoNFe& l) {
         TInfEvento& e = Cancelamento(l)->InfEvento;
         e.tpEvento = teAtorInteressadoNFe;
         e.detEvento.autXML.New()->CNPJCPF = QStringLiteral("11444777000162");
       },
       "ID:HP24/CNPJ(CNPJ) - Conteúdo inválido", "<autXML><CNPJ>11444777000162</CNPJ></autXML>", nullptr},
      {"CPF do interessado inválido, completado com zeros",
       [](TEventoNFe& l) {
         TInfEvento& e = Cancelamento(l)->InfEvento;
         e.tpEvento = teAtorInteressadoNFe;
         // Ten digits are filled up to eleven with a zero on the left before they are checked and
         // written, giving 02345678900. The author and the EPEC's recipient are not filled up like
         // this; there a document of ten digits is reported as too short.
         e.detEvento.autXML.New()->CNPJCPF = QStringLiteral("2345678900");
       },
       "ID:HP25/CPF(CPF) - Conteúdo inválido", "<autXML><CPF>02345678900</CPF></autXML>", nullptr},
      {"101 pagamentos",
       [](TEventoNFe& l) {
         TInfEvento& e = Cancelamento(l)->InfEvento;
         e.tpEvento = teConcFinanceira;
         // One payment more than the 100 allowed. The items are left blank because the alert
         // looked for concerns their number, not their content.
         for (int i = 0; i < 101; ++i) e.detEvento.detPag.New();
       },
       "ID:#1/detPag() - Número de ocorrências maior que o máximo permitido - Máximo 100", "<detPag>", nullptr},
      {"991 itens de prorrogação",
       [](TEventoNFe& l) {
         TInfEvento& e = Cancelamento(l)->InfEvento;
         e.tpEvento = tePedProrrog2;
         // The number is the position plus one, so the last item carries 991. Finding that number
         // in the text shows that the item past the maximum of 990 was not dropped.
         for (int i = 0; i < 991; ++i) e.detEvento.itemPedido.New()->numItem = i + 1;
       },
       "ID:#1/itemPedido() - Número de ocorrências maior que o máximo permitido - Máximo 990",
       "<itemPedido numItem=\"991\">", nullptr},
      {"21 eventos",
       [](TEventoNFe& l) {
         // The limit of 20 events is the lot's own. Each call appends a valid event, so the 21st
         // is the only thing wrong.
         for (int i = 0; i < 21; ++i) Cancelamento(l);
       },
       "Número de ocorrências maior que o máximo permitido - Máximo 20", nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    // A fresh lot per row is needed because some event types switch off the removal of accents for
    // the rest of the lot, which would change the rows after them.
    TEventoNFe lote;
    c.prepara(lote);
    lote.GerarXml();
    // The branches are braceless although they hold macros; the else belongs to this if. The full
    // alert list goes into the message because a missing alert is easiest to understand from the
    // ones that did appear.
    if (c.alerta)
      EXPECT_TRUE(TemAlerta(lote, QString::fromUtf8(c.alerta))) << c.nome << ": " << lote.ListaDeAlertas.join(u'\n');
    else
      EXPECT_TRUE(lote.ListaDeAlertas.isEmpty()) << c.nome << ": " << lote.ListaDeAlertas.join(u'\n');
    if (c.contem) {
      EXPECT_TRUE(lote.XmlEnvio.contains(QString::fromUtf8(c.contem))) << c.nome << ": " << lote.XmlEnvio;
    }
    if (c.naoContem) {
      EXPECT_FALSE(lote.XmlEnvio.contains(QString::fromUtf8(c.naoContem))) << c.nome;
    }
    // Checked on every row: the message has to stay on a single line even when its content is
    // wrong.
    EXPECT_FALSE(lote.XmlEnvio.contains(u'\n'));
  }
  // Within an event the Id's alert comes first, then those of its fields in their order.
  TEventoNFe curta;
  // A key of 43 characters spoils the Id and the key itself. The key appears twice because it is
  // reported once for its length and once more for its validity.
  Cancelamento(curta, Chave().left(43));
  curta.GerarXml();
  QStringList vistos;
  // Cuts an alert down to its identifier and field: the text from ID: up to the first bracket, for
  // example ID:HP12/chNFe. Several later tests use the same cut to compare the order of alerts
  // without their wording.
  for (const QString& a : curta.ListaDeAlertas) vistos << a.mid(a.indexOf(QStringLiteral("ID:"))).section(u'(', 0, 0);
  EXPECT_EQ(vistos, (QStringList{"ID:HP07/ID", "ID:HP12/chNFe", "ID:HP12/chNFe"})) << curta.ListaDeAlertas.join(u'\n');
  // A list's occurrence alert comes after the alerts of its items.
  const struct {
    // Each row overfills a list with items that also raise alerts of their own: an invalid CNPJ, a
    // quantity of too many digits, a description of one letter. Without those there would be
    // nothing for the occurrence alert to come after.
    TKitTipoEvento tipo;
    std::function<void(TDetEvento&)> enche;
    const char* ultimo;
  } listas[] = {
      {teAtorInteressadoNFe,
       [](TDetEvento& d) {
         d.autXML.New()->CNPJCPF = QStringLiteral("11444777000161");
         d.autXML.New()->CNPJCPF = QStringLiteral("11444777000162");
       },
       "ID:#1/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 1"},
      {tePedProrrog1, [](TDetEvento& d) { for (int i = 0; i < 991; ++i) d.itemPedido.New()->qtdeItem = Currency(1e13); },
       "ID:#1/itemPedido() - Número de ocorrências maior que o máximo permitido - Máximo 990"},
      {teConcFinanceira, [](TDetEvento& d) { for (int i = 0; i < 101; ++i) d.detPag.New()->xPag = QStringLiteral("x"); },
       "ID:#1/detPag() - Número de ocorrências maior que o máximo permitido - Máximo 100"},
  };
  for (const auto& l : listas) {
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = l.tipo;
    e.detEvento.cOrgaoAutor = 35;
    e.detEvento.verAplic = QStringLiteral("1.0");
    l.enche(e.detEvento);
    lote.GerarXml();
    // More than one alert is required first; with a single alert, being last would prove nothing
    // about the order.
    ASSERT_GT(lote.ListaDeAlertas.size(), 1) << TpEventoToStr(l.tipo);
    EXPECT_TRUE(lote.ListaDeAlertas.last().contains(QString::fromUtf8(l.ultimo)))
        << TpEventoToStr(l.tipo) << ": " << lote.ListaDeAlertas.last();
  }

  // The lot's own alert comes after those of its events, in the order met.
  TEventoNFe vinte;
  for (int i = 0; i < 20; ++i) Cancelamento(vinte);
  // The only event with a fault is also the one that passes the limit, so exactly two alerts are
  // expected: its short justification and then the lot's maximum.
  Cancelamento(vinte, Chave(), QStringLiteral("curta"));
  vinte.GerarXml();
  // The twenty-first event is in the text in spite of the alert about it.
  EXPECT_EQ(vinte.XmlEnvio.count(QLatin1String("<evento ")), 21);
  ASSERT_EQ(vinte.ListaDeAlertas.size(), 2) << vinte.ListaDeAlertas.join(u'\n');
  EXPECT_TRUE(vinte.ListaDeAlertas[0].contains(QStringLiteral("xJust"))) << vinte.ListaDeAlertas[0];
  EXPECT_TRUE(vinte.ListaDeAlertas[1].contains(QStringLiteral("Máximo 20"))) << vinte.ListaDeAlertas[1];
}

TEST(EventoEscrita, CancellationBySubstitutionAndTheAccentSwitch)
{
  TEventoNFe lote;
  TInfEventoCollectionItem* subst = Cancelamento(lote);
  TInfEvento& e = subst->InfEvento;
  e.tpEvento = teCancSubst;
  e.detEvento.cOrgaoAutor = 35;
  // The author type of a substitution is fixed: 1 is written whatever the model holds, and this
  // value is chosen to differ from it.
  e.detEvento.tpAutor = taFisco;
  e.detEvento.verAplic = QStringLiteral("1.0.0.0");
  e.detEvento.chNFeRef = Chave(2);
  // This event is there for its side effect. Its type turns off the lot's accent removal while the
  // lot is being written, and the setting stays off for the events that follow.
  TInfEventoCollectionItem* ator = Cancelamento(lote);
  ator->InfEvento.tpEvento = teAtorInteressadoNFe;
  ator->InfEvento.detEvento.autXML.New()->CNPJCPF = QStringLiteral("11444777000161");
  // The same justification loses its accents in a lot of plain cancellations. Here it comes after
  // the interested-party event, so the order of the events in the lot decides the outcome.
  Cancelamento(lote, Chave(), QStringLiteral("Operação não concluída"));
  lote.GerarXml();
  EXPECT_TRUE(lote.XmlEnvio.contains(QLatin1String(
      "<descEvento>Cancelamento por substituicao</descEvento><cOrgaoAutor>35</cOrgaoAutor><tpAutor>1</tpAutor>"
      "<verAplic>1.0.0.0</verAplic><nProt>135250000000001</nProt><xJust>Venda cancelada pelo cliente</xJust>"
      "<chNFeRef>")))
      << lote.XmlEnvio;
  // After an interested-party event the lot keeps accents.
  EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<xJust>Operação não concluída</xJust>"))) << lote.XmlEnvio;
  EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<autXML><CNPJ>11444777000161</CNPJ></autXML>")));
  // A substitution shares the file name of a plain cancellation, built from the lot number. The
  // generic cancellation has no name of its own and throws instead of returning a guess.
  EXPECT_EQ(lote.ObterNomeArquivo(teCancSubst), "42-can-eve.xml");
  EXPECT_THROW(lote.ObterNomeArquivo(teCancGenerico), EventoException);
}

// The classic details besides the two cancellations, each with the branch its rule takes.
TEST(EventoEscrita, ClassicDetails)
{
  // A key of model 55. The EPEC detail depends on the model in the key: for 55 the recipient group
  // is written even when empty and holds the totals, while for 65 the totals follow the group,
  // which may be absent.
  const QString chaveNFe = GerarChaveAcesso(35, bv::FromQDate(QDate(2025, 1, 15)), QStringLiteral("11222333000181"),
                                            1, 1, 1, 12345678, 55);
  // preenche receives the event already filled by Cancelamento(), so a row sets only what its rule
  // depends on. trecho usually runs up to the closing detEvento tag, which also proves that
  // nothing follows the elements shown.
  struct Caso {
    const char* nome;
    std::function<void(TInfEvento&)> preenche;
    const char* trecho;
    const char* ausente; // nullptr: nothing checked
  } casos[] = {
      {"EPEC of an NFC-e without recipient",
       [](TInfEvento& e) {
         // With no recipient data the group is left out for model 65. The totals then stand
         // directly in the detail and close it, so there is no vST.
         e.tpEvento = teEPECNFe;
         e.detEvento.cOrgaoAutor = 35;
         e.detEvento.verAplic = QStringLiteral("1.0");
         e.detEvento.dhEmi = e.dhEvento;
         e.detEvento.IE = QStringLiteral("111111111111");
         e.detEvento.vNF = Currency(10);
       },
       "<IE>111111111111</IE><vNF>10.00</vNF><vICMS>0.00</vICMS></detEvento>", "<dest>"},
      {"EPEC of an NFC-e with a CPF recipient",
       [](TInfEvento& e) {
         e.tpEvento = teEPECNFe;
         e.detEvento.dest.UF = QStringLiteral("SP");
         // The punctuation is removed and the eleven digits that remain choose the CPF element.
         e.detEvento.dest.CNPJCPF = QStringLiteral("123.456.789-09");
       },
       "<dest><UF>SP</UF><CPF>12345678909</CPF></dest><vNF>0.00</vNF>", "<vST>"},
      // An NFC-e's recipient needs both its state and its document.
      {"EPEC of an NFC-e, recipient without state",
       [](TInfEvento& e) {
         e.tpEvento = teEPECNFe;
         e.detEvento.dest.CNPJCPF = QStringLiteral("12345678909");
       },
       "<vNF>0.00</vNF>", "<dest>"},
      {"EPEC of an NFC-e, recipient with its state only",
       [](TInfEvento& e) {
         e.tpEvento = teEPECNFe;
         e.detEvento.dest.UF = QStringLiteral("SP");
       },
       "<vNF>0.00</vNF>", "<dest>"},
      {"EPEC of an NF-e, recipient empty",
       [&](TInfEvento& e) {
         e.tpEvento = teEPECNFe;
         // With model 55 nothing about the recipient is needed for its group to appear: state and
         // CPF are written empty, and the three totals are inside the group, before its closing
         // tag.
         e.chNFe = chaveNFe;
       },
       "<dest><UF></UF><CPF></CPF><vNF>0.00</vNF><vICMS>0.00</vICMS><vST>0.00</vST></dest></detEvento>", nullptr},
      // The model is read from the key without its prefix.
      {"EPEC of an NF-e under its prefixed key",
       [&](TInfEvento& e) {
         e.tpEvento = teEPECNFe;
         // If the model were read from the key with its three extra letters, the wrong characters
         // would be taken and the event would be written in the other layout.
         e.chNFe = QStringLiteral("NFe") + chaveNFe;
       },
       "<vST>0.00</vST></dest></detEvento>", nullptr},
      {"correction letter",
       [](TInfEvento& e) {
         e.tpEvento = teCCe;
         // The correction loses its accents because this type leaves the lot's accent removal on.
         // The conditions of use come from the standard text that the empty value below selects.
         e.detEvento.xCorrecao = QStringLiteral("Endereço do destinatário corrigido");
         e.detEvento.SetxCondUso({});
       },
       "<descEvento>Carta de Correcao</descEvento><xCorrecao>Endereco do destinatario corrigido</xCorrecao>"
       "<xCondUso>A Carta de Correcao e disciplinada",
       nullptr},
      {"confirmation keeps the CNPJ on a CPF series",
       [](TInfEvento& e) {
         // Series 920 would turn the author into a CPF for a cancellation. A manifestation is made
         // by the recipient, so the CNPJ is written as given.
         e.chNFe = Chave(920);
         e.tpEvento = teManifDestConfirmacao;
       },
       "<CNPJ>11222333000181</CNPJ><chNFe>", "<CPF>"},
      {"confirmation has nothing after its description", [](TInfEvento& e) { e.tpEvento = teManifDestConfirmacao; },
       "<descEvento>Confirmacao da Operacao</descEvento></detEvento>", nullptr},
      {"awareness has nothing after its description", [](TInfEvento& e) { e.tpEvento = teManifDestCiencia; },
       "<descEvento>Ciencia da Operacao</descEvento></detEvento>", nullptr},
      {"unknown operation without justification",
       [](TInfEvento& e) {
         e.tpEvento = teManifDestDesconhecimento;
         // An empty justification is left out for this type. For an operation not carried out the
         // same empty value is still written as an empty element, as a later row shows.
         e.detEvento.xJust.clear();
       },
       "<descEvento>Desconhecimento da Operacao</descEvento></detEvento>", nullptr},
      {"extension request",
       [](TInfEvento& e) {
         e.tpEvento = tePedProrrog1;
         auto* i = e.detEvento.itemPedido.New();
         // The item number goes into an attribute and not into an element, and the quantity is
         // written with two decimals, so 2.5 becomes 2.50.
         i->numItem = 3;
         i->qtdeItem = Currency(2.5);
       },
       "<nProt>135250000000001</nProt><itemPedido numItem=\"3\"><qtdeItem>2.50</qtdeItem></itemPedido></detEvento>",
       nullptr},
      {"failed delivery, another reason",
       [](TInfEvento& e) {
         e.tpEvento = teInsucessoEntregaNFe;
         e.detEvento.UF = QStringLiteral("SP");
         e.detEvento.verAplic = QStringLiteral("1.0");
         // The attempt is padded to three digits, hence 002. The reason with code 4 is the one
         // that brings its own explanation into the text.
         e.detEvento.nTentativa = 2;
         e.detEvento.tpMotivo = tmOutro;
         e.detEvento.xJustMotivo = QStringLiteral("Portaria fechada no horario combinado");
       },
       "<nTentativa>002</nTentativa><tpMotivo>4</tpMotivo><xJustMotivo>Portaria fechada no horario combinado"
       "</xJustMotivo>",
       nullptr},
      {"failed delivery, refused",
       [](TInfEvento& e) {
         e.tpEvento = teInsucessoEntregaNFe;
         e.detEvento.tpMotivo = tmRecusa;
         // The text is filled on purpose for a reason that does not take it; it must not reach the
         // XML.
         e.detEvento.xJustMotivo = QStringLiteral("nao escrito para outro motivo");
       },
       "<tpMotivo>2</tpMotivo>", "xJustMotivo"},
      // No attempt number and no position: left out, the hash and its time still written.
      {"failed delivery, first attempt without position",
       [](TInfEvento& e) {
         e.tpEvento = teInsucessoEntregaNFe;
         e.detEvento.UF = QStringLiteral("SP");
         e.detEvento.tpMotivo = tmRecusa;
         // Attempt 0 and position 0, 0 count as not given and are skipped. The hash has no such
         // rule: empty as it is, its element is written, and so is its time.
         e.detEvento.dhTentativaEntrega = e.dhEvento;
         e.detEvento.dhHashTentativaEntrega = e.dhEvento;
       },
       "<dhTentativaEntrega>2025-01-15T10:05:00-03:00</dhTentativaEntrega><tpMotivo>2</tpMotivo>"
       "<hashTentativaEntrega></hashTentativaEntrega><dhHashTentativaEntrega>2025-01-15T10:05:00-03:00"
       "</dhHashTentativaEntrega></detEvento>",
       nullptr},
      {"interested party that lets carriers download",
       [](TInfEvento& e) {
         e.tpEvento = teAtorInteressadoNFe;
         // Permission brings a fixed text of its own into xCondUso, different from the correction
         // letter's, and the caller does not have to set it. The accents stay because this type
         // keeps them.
         e.detEvento.tpAutorizacao = taPermite;
       },
       "<tpAutorizacao>1</tpAutorizacao><xCondUso>O emitente ou destinatário da NF-e, declara que permite o "
       "transportador declarado no campo CNPJ/CPF deste evento a autorizar os transportadores subcontratados ou "
       "redespachados a terem acesso ao download da NF-e</xCondUso></detEvento>",
       nullptr},
      {"interested party that does not let carriers download",
       [](TInfEvento& e) {
         e.tpEvento = teAtorInteressadoNFe;
         e.detEvento.tpAutorizacao = taNaoPermite;
       },
       "<tpAutorizacao>0</tpAutorizacao></detEvento>", "xCondUso"},
      {"interested party without an authorisation kind",
       [](TInfEvento& e) {
         e.tpEvento = teAtorInteressadoNFe;
         // Three values, three results: 1 with the text, 0 without it, and nothing at all for this
         // value, so that the detail ends right after verAplic.
         e.detEvento.tpAutorizacao = taNaoInformar;
       },
       "</verAplic></detEvento>", "tpAutorizacao"},
      {"financial reconciliation",
       [](TInfEvento& e) {
         e.tpEvento = teConcFinanceira;
         e.detEvento.verAplic = QStringLiteral("1.0");
         // The payer's side is left empty, so its CNPJ and state are missing, and the card brand
         // with them, although the payment is by credit card. The receiver's two fields are filled
         // and therefore written.
         auto* p = e.detEvento.detPag.New();
         p->tPag = fpCartaoCredito;
         p->vPag = Currency(5);
         p->dPag = bv::FromQDate(QDate(2025, 1, 15));
         p->CNPJReceb = QStringLiteral("11222333000181");
         p->UFReceb = QStringLiteral("SP");
       },
       "<detPag><indPag>0</indPag><tPag>03</tPag><vPag>5.00</vPag><dPag>2025-01-15</dPag><CNPJReceb>11222333000181</CNPJReceb>"
       "<UFReceb>SP</UFReceb></detPag>",
       "CNPJPag"},
      {"financial reconciliation with the transaction's data",
       [](TInfEvento& e) {
         e.tpEvento = teConcFinanceira;
         auto* p = e.detEvento.detPag.New();
         // The bank's CNPJ, the brand and the authorisation belong to the payer's group: they
         // follow its CNPJ and state. With the receiver's fields empty, that group is missing
         // altogether.
         p->tPag = fpCartaoCredito;
         p->CNPJPag = QStringLiteral("11222333000181");
         p->UFPag = QStringLiteral("SP");
         p->CNPJIF = QStringLiteral("11444777000161");
         p->tBand = bcMasterCard;
         p->cAut = QStringLiteral("A1");
       },
       "<CNPJPag>11222333000181</CNPJPag><UFPag>SP</UFPag><CNPJIF>11444777000161</CNPJIF><tBand>02</tBand>"
       "<cAut>A1</cAut></detPag>",
       "CNPJReceb"},
      // Either field of a pair writes its whole group, the other one empty.
      {"financial reconciliation with one field of each pair",
       [](TInfEvento& e) {
         e.tpEvento = teConcFinanceira;
         auto* p = e.detEvento.detPag.New();
         p->tPag = fpCartaoCredito;
         // One field is enough to bring its group. The brand comes out as 01, the default of a new
         // payment, while the empty CNPJIF and cAut are skipped.
         p->UFPag = QStringLiteral("SP");
         p->CNPJReceb = QStringLiteral("11222333000181");
       },
       "<CNPJPag></CNPJPag><UFPag>SP</UFPag><tBand>01</tBand><CNPJReceb>11222333000181</CNPJReceb>"
       "<UFReceb></UFReceb></detPag>",
       nullptr},
      {"financial reconciliation with the other field of each pair",
       [](TInfEvento& e) {
         e.tpEvento = teConcFinanceira;
         auto* p = e.detEvento.detPag.New();
         p->tPag = fpCartaoCredito;
         p->CNPJPag = QStringLiteral("11222333000181");
         p->UFReceb = QStringLiteral("MG");
       },
       "<CNPJPag>11222333000181</CNPJPag><UFPag></UFPag><tBand>01</tBand><CNPJReceb></CNPJReceb>"
       "<UFReceb>MG</UFReceb></detPag>",
       nullptr},
      {"proof of delivery",
       [](TInfEvento& e) {
         e.tpEvento = teComprEntregaNFe;
         e.detEvento.cOrgaoAutor = 35;
         // As with the substitution, this value is ignored and 1 is written. The row sets it so
         // that using the model's value by mistake would show.
         e.detEvento.tpAutor = taFisco;
         e.detEvento.verAplic = QStringLiteral("1.0");
         e.detEvento.dhEntrega = e.dhEvento;
         e.detEvento.nDoc = QStringLiteral("12345678909");
         e.detEvento.xNome = QStringLiteral("Recebedor");
         // Both coordinates go out with six decimals: -23.5 becomes -23.500000. When they are left
         // at zero, neither element is written, which the next row checks.
         e.detEvento.latGPS = -23.5;
         e.detEvento.longGPS = -46.625;
         e.detEvento.hashComprovante = QStringLiteral("aGFzaGRvY29tcHJvdmFudGUxMjM=");
         e.detEvento.dhHashComprovante = e.dhEvento;
       },
       "<descEvento>Comprovante de Entrega da NF-e</descEvento><cOrgaoAutor>35</cOrgaoAutor><tpAutor>1</tpAutor>"
       "<verAplic>1.0</verAplic><dhEntrega>2025-01-15T10:05:00-03:00</dhEntrega><nDoc>12345678909</nDoc>"
       "<xNome>Recebedor</xNome><latGPS>-23.500000</latGPS><longGPS>-46.625000</longGPS>"
       "<hashComprovante>aGFzaGRvY29tcHJvdmFudGUxMjM=</hashComprovante>"
       "<dhHashComprovante>2025-01-15T10:05:00-03:00</dhHashComprovante></detEvento>",
       nullptr},
      {"proof of delivery without position", [](TInfEvento& e) { e.tpEvento = teComprEntregaNFe; },
       "<xNome></xNome><hashComprovante>", "GPS"},
      {"cancellation of a proof of delivery",
       [](TInfEvento& e) {
         e.tpEvento = teCancComprEntregaNFe;
         e.detEvento.cOrgaoAutor = 35;
         // Also ignored: the cancellation of a proof of delivery has the fixed author type 1, like
         // the proof itself.
         e.detEvento.tpAutor = taFisco;
         e.detEvento.verAplic = QStringLiteral("1.0");
         e.detEvento.nProtEvento = QStringLiteral("135250000000002");
       },
       "<cOrgaoAutor>35</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>1.0</verAplic>"
       "<nProtEvento>135250000000002</nProtEvento></detEvento>",
       nullptr},
      {"cancellation of a failed delivery",
       [](TInfEvento& e) {
         e.tpEvento = teCancInsucessoEntregaNFe;
         // This detail takes the organ but has no author type; the absence check on the row is
         // about that.
         e.detEvento.cOrgaoAutor = 35;
         e.detEvento.verAplic = QStringLiteral("1.0");
         e.detEvento.nProtEvento = QStringLiteral("135250000000002");
       },
       "<descEvento>Cancelamento Insucesso na Entrega da NF-e</descEvento><cOrgaoAutor>35</cOrgaoAutor>"
       "<verAplic>1.0</verAplic><nProtEvento>135250000000002</nProtEvento></detEvento>",
       "tpAutor"},
      {"cancellation of a financial reconciliation keeps its accents",
       [](TInfEvento& e) {
         e.tpEvento = teCancConcFinanceira;
         // Filled in although this type does not write it: here the detail goes from its
         // description straight to verAplic.
         e.detEvento.cOrgaoAutor = 35;
         e.detEvento.verAplic = QStringLiteral("1.0");
         e.detEvento.nProtEvento = QStringLiteral("135250000000002");
       },
       "<descEvento>Cancelamento Conciliação Financeira</descEvento><verAplic>1.0</verAplic>"
       "<nProtEvento>135250000000002</nProtEvento></detEvento>",
       "cOrgaoAutor"},
      {"cancellation of an extension request",
       [](TInfEvento& e) {
         e.tpEvento = teCanPedProrrog1;
         // The value is a complete event Id, of ID, a type code, a key and a two-digit sequence,
         // that is 54 characters.
         e.detEvento.idPedidoCancelado = QStringLiteral("ID111500") + Chave() + QStringLiteral("01");
       },
       "<descEvento>Cancelamento de Pedido de Prorrogacao</descEvento><idPedidoCancelado>ID111500",
       nullptr},
      {"answer to a credit transfer on succession",
       [](TInfEvento& e) {
         e.tpEvento = teManifPedTransfCredIBSSucessao;
         e.detEvento.cOrgaoAutor = 35;
         // Unlike the deliveries, this family writes the model's author type, so the value 2 is
         // expected in the text.
         e.detEvento.tpAutor = taEmpresaDestinataria;
         e.detEvento.verAplic = QStringLiteral("1.0");
         e.detEvento.indAceitacao = iaAceite;
       },
       "<cOrgaoAutor>35</cOrgaoAutor><tpAutor>2</tpAutor><verAplic>1.0</verAplic><indAceitacao>1</indAceitacao>"
       "</detEvento>",
       nullptr},
      {"operation not made without justification",
       [](TInfEvento& e) {
         e.tpEvento = teManifDestOperNaoRealizada;
         e.detEvento.xJust.clear();
       },
       "<descEvento>Operacao nao Realizada</descEvento><xJust></xJust></detEvento>", nullptr},
      {"EPEC of an NF-e, foreign recipient",
       [&](TInfEvento& e) {
         e.tpEvento = teEPECNFe;
         e.chNFe = chaveNFe;
         e.detEvento.dest.UF = QStringLiteral("EX");
         // The state EX marks a foreign recipient and wins over the document: the foreign
         // identifier is written, empty here, and the CNPJ that was given must not appear
         // anywhere.
         e.detEvento.dest.CNPJCPF = QStringLiteral("11.444.777/0001-61");
       },
       "<dest><UF>EX</UF><idEstrangeiro></idEstrangeiro><vNF>", "11444777000161"},
      {"EPEC of an NF-e, recipient with CNPJ and IE",
       [&](TInfEvento& e) {
         e.tpEvento = teEPECNFe;
         e.chNFe = chaveNFe;
         e.detEvento.dest.UF = QStringLiteral("SP");
         // Fourteen digits after cleaning choose the CNPJ element. The state registration is
         // written because it is filled; it is missing from the row with an empty recipient.
         e.detEvento.dest.CNPJCPF = QStringLiteral("11.444.777/0001-61");
         e.detEvento.dest.IE = QStringLiteral("123456789012");
         e.detEvento.vST = Currency(1.5);
       },
       "<dest><UF>SP</UF><CNPJ>11444777000161</CNPJ><IE>123456789012</IE><vNF>0.00</vNF><vICMS>0.00</vICMS>"
       "<vST>1.50</vST></dest></detEvento>",
       nullptr},
      // A CNPJ of letters typed in lower case is written as the layout takes it, upper-cased.
      {"author CNPJ of letters in lower case",
       [](TInfEvento& e) { e.CNPJ = QStringLiteral("12.abc.345/01de-35"); },
       "<CNPJ>12ABC34501DE35</CNPJ>", "abc"},
      {"EPEC of an NF-e, recipient CNPJ of letters in lower case",
       [&](TInfEvento& e) {
         e.tpEvento = teEPECNFe;
         e.chNFe = chaveNFe;
         e.detEvento.dest.UF = QStringLiteral("SP");
         // The recipient's number goes through the same cleaning and upper-casing as the author's:
         // 12.abc.345/01de-35 gives 12ABC34501DE35. Checking that abc is absent catches a result
         // changed only in part.
         e.detEvento.dest.CNPJCPF = QStringLiteral("12.abc.345/01de-35");
       },
       "<dest><UF>SP</UF><CNPJ>12ABC34501DE35</CNPJ>", "abc"},
      {"EPEC of an NFC-e, foreign recipient",
       [](TInfEvento& e) {
         e.tpEvento = teEPECNFe;
         e.detEvento.dest.UF = QStringLiteral("SP");
         // For model 65 a foreign identifier serves as the document that has to accompany the
         // state, so the group is written. The totals come after it and not inside.
         e.detEvento.dest.idEstrangeiro = QStringLiteral("ABC12345");
       },
       "<dest><UF>SP</UF><idEstrangeiro>ABC12345</idEstrangeiro></dest><vNF>", "<CPF></CPF>"},
  };
  for (const Caso& c : casos) {
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    // The row's change comes after the defaults and may override them, including the key and the
    // author.
    c.preenche(e);
    lote.GerarXml();
    EXPECT_TRUE(lote.XmlEnvio.contains(QString::fromUtf8(c.trecho))) << c.nome << ": " << lote.XmlEnvio;
    if (c.ausente) {
      EXPECT_FALSE(lote.XmlEnvio.contains(QString::fromUtf8(c.ausente))) << c.nome << ": " << lote.XmlEnvio;
    }
  }

  // Indenting never brings a line break into the message.
  TEventoNFe indentado;
  Cancelamento(indentado);
  // Indentation is requested directly on the writer's options, and the lot still has to come out
  // on one line. Both kinds of line break are looked for, since either one alone would spoil the
  // message.
  indentado.Opcoes().IdentarXML = true;
  indentado.GerarXml();
  EXPECT_FALSE(indentado.XmlEnvio.contains(u'\n'));
  EXPECT_FALSE(indentado.XmlEnvio.contains(u'\r'));

  // The lot's file name by type: the lot number or the first key.
  TEventoNFe nomes;
  Cancelamento(nomes);
  // The name depends on the type passed in, not on the type of the event in the lot, which stays a
  // cancellation throughout. The first six rows use the lot number 42, the others the key of the
  // first event.
  struct {
    TKitTipoEvento tipo;
    QString nome;
  } arquivos[] = {{teCCe, QStringLiteral("42-cce.xml")},
                  {teCancelamento, QStringLiteral("42-can-eve.xml")},
                  {teManifDestConfirmacao, QStringLiteral("42-man-des.xml")},
                  {teManifDestCiencia, QStringLiteral("42-man-des.xml")},
                  {teManifDestDesconhecimento, QStringLiteral("42-man-des.xml")},
                  {teManifDestOperNaoRealizada, QStringLiteral("42-man-des.xml")},
                  {teEPECNFe, Chave() + QStringLiteral("-ped-epec.xml")},
                  {tePedProrrog1, Chave() + QStringLiteral("-ped-prorr.xml")},
                  {tePedProrrog2, Chave() + QStringLiteral("-ped-prorr.xml")},
                  {teCanPedProrrog1, Chave() + QStringLiteral("-can-prorr.xml")},
                  {teCanPedProrrog2, Chave() + QStringLiteral("-can-prorr.xml")},
                  {teComprEntregaNFe, Chave() + QStringLiteral("-comp-entr.xml")},
                  {teCancComprEntregaNFe, Chave() + QStringLiteral("-can-entr.xml")},
                  {teAtorInteressadoNFe, Chave() + QStringLiteral("-ator-inter.xml")}};
  for (const auto& a : arquivos) EXPECT_EQ(nomes.ObterNomeArquivo(a.tipo), a.nome) << TpEventoToStr(a.tipo);
  // The first key as it is stored, its prefix kept.
  TEventoNFe prefixada;
  Cancelamento(prefixada, QStringLiteral("NFe") + Chave());
  // The name is built from the key as stored. Anyone who later looks for the file by the bare key
  // has to allow for the prefix.
  EXPECT_EQ(prefixada.ObterNomeArquivo(teEPECNFe), QStringLiteral("NFe") + Chave() + QStringLiteral("-ped-epec.xml"));
  try {
    // The text of the exception is checked as well as its type, which EXPECT_THROW alone could not
    // do; ADD_FAILURE covers the case in which nothing is thrown.
    nomes.ObterNomeArquivo(teConcFinanceira);
    ADD_FAILURE();
  } catch (const EventoException& e) {
    EXPECT_EQ(e.Message(), "Obter nome do arquivo de Evento não Implementado!");
  }
}

// The author of a key on a CPF series is the CPF inside the CNPJ, but for the recipient's manifestations.
TEST(EventoEscrita, TheAuthorOnTheSeriesOfCPFIssuers)
{
  // The rows stand on both sides of the two limits: 909 and 970 keep the CNPJ, 910 and 969 do not.
  // The CPF is the last eleven digits of the fourteen, so 11222333000181 loses its first three
  // digits and gives 22333000181.
  struct {
    int serie;
    TKitTipoEvento tipo;
    const char* autor;
  } casos[] = {
      {909, teCancelamento, "<CNPJ>11222333000181</CNPJ>"},
      {910, teCancelamento, "<CPF>22333000181</CPF>"},
      {969, teCancSubst, "<CPF>22333000181</CPF>"},
      {970, teCancelamento, "<CNPJ>11222333000181</CNPJ>"},
      {920, teCCe, "<CPF>22333000181</CPF>"},
      {920, teManifDestConfirmacao, "<CNPJ>11222333000181</CNPJ>"},
      {920, teManifDestCiencia, "<CNPJ>11222333000181</CNPJ>"},
      {920, teManifDestDesconhecimento, "<CNPJ>11222333000181</CNPJ>"},
      {920, teManifDestOperNaoRealizada, "<CNPJ>11222333000181</CNPJ>"},
  };
  for (const auto& c : casos) {
    TEventoNFe lote;
    Cancelamento(lote, Chave(c.serie))->InfEvento.tpEvento = c.tipo;
    lote.GerarXml();
    // The author is searched between its neighbours tpAmb and chNFe, which also shows that a CNPJ
    // and a CPF are not written side by side.
    EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<tpAmb>2</tpAmb>") + QLatin1String(c.autor) +
                                       QStringLiteral("<chNFe>")))
        << c.serie << " " << TpEventoToStr(c.tipo) << ": " << lote.XmlEnvio;
  }
}

// Exactly these types turn the accent removal off, and it stays off.
TEST(EventoEscrita, TheTypesThatKeepTheirAccents)
{
  // The codes are listed as text, independently of the enumeration, so a change in the writer's
  // choice has to be made here as well.
  const QStringList comAcentos = {"110150", "110751", "112110", "112120", "112130", "112140", "211110", "211120",
                                  "211124", "211128", "211130", "211140", "211150", "212110", "212120", "112150"};
  const TKitTipoEvento tipos[] = {
#define KIT_X(n, c) n,
      KIT_TIPO_EVENTO_LIST(KIT_X)
#undef KIT_X
  };
  // Counts the types found to keep accents. The comparison after the loop catches a code in the
  // list that no member of the enumeration has, which the loop itself would pass over.
  int desligados = 0;
  for (TKitTipoEvento tipo : tipos) {
    TEventoNFe lote;
    Cancelamento(lote)->InfEvento.tpEvento = tipo;
    // A new lot removes accents by default. Without this check the comparison after the build
    // could not tell a setting that was switched off from one that had never been on.
    ASSERT_TRUE(lote.Opcoes().RetirarAcentos);
    lote.GerarXml();
    const bool mantem = comAcentos.contains(TpEventoToStr(tipo));
    EXPECT_EQ(lote.Opcoes().RetirarAcentos, !mantem) << TpEventoToStr(tipo);
    if (mantem) {
      ++desligados;
      // A second build must not switch the removal on again: the change stays with the lot, not
      // with a single build.
      lote.GerarXml();
      EXPECT_FALSE(lote.Opcoes().RetirarAcentos) << TpEventoToStr(tipo);
    }
  }
  EXPECT_EQ(desligados, comAcentos.size());
}

TEST(EventoEscrita, TaxReformListsRoundTrip)
{
  // The expected text shows the formats: money with two decimals and quantities with four, so 1.5
  // becomes 1.50 and 2 becomes 2.0000.
  TEventoNFe lote;
  TInfEventoCollectionItem* item = Cancelamento(lote);
  TInfEvento& e = item->InfEvento;
  e.tpEvento = teDestItemConsPessoal;
  e.detEvento.cOrgaoAutor = 35;
  e.detEvento.tpAutor = taEmpresaDestinataria;
  e.detEvento.verAplic = QStringLiteral("1.0");
  // The numbers 5 and 7 are neither consecutive nor equal to the positions, so a reader that took
  // the attribute would be caught below. The referenced document gets the same number in its own
  // field, which is read from its element.
  for (int n : {5, 7}) {
    TgConsumoCollectionItem* g = e.detEvento.gConsumo.New();
    g->nItem = n;
    g->vIBS = 1.5;
    g->vCBS = 0;
    g->gControleEstoque.qConsumo = 2;
    g->gControleEstoque.uConsumo = QStringLiteral("UN");
    g->DFeReferenciado.chaveAcesso = Chave();
    g->DFeReferenciado.nItem = n;
  }
  lote.GerarXml();
  EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral(
      "<descEvento>Destinação de item para consumo pessoal</descEvento><cOrgaoAutor>35</cOrgaoAutor>"
      "<tpAutor>2</tpAutor><verAplic>1.0</verAplic><gConsumo nItem=\"5\"><vIBS>1.50</vIBS><vCBS>0.00</vCBS>"
      "<gControleEstoque><qConsumo>2.0000</qConsumo><uConsumo>UN</uConsumo></gControleEstoque>"
      "<DFeReferenciado><chaveAcesso>")))
      << lote.XmlEnvio;

  // A separate lot does the reading; reading into the first would append to the event already in
  // it.
  TEventoNFe lido;
  ASSERT_TRUE(lido.LerXMLFromString(lote.XmlEnvio));
  const TDetEvento& d = lido.Evento.Items(0)->InfEvento.detEvento;
  ASSERT_EQ(d.gConsumo.Count(), 2);
  EXPECT_EQ(d.gConsumo.Items(0)->nItem, 1); // the position, not the attribute
  EXPECT_EQ(d.gConsumo.Items(1)->nItem, 2);
  EXPECT_DOUBLE_EQ(d.gConsumo.Items(0)->vIBS, 1.5);
  // The number inside the referenced document is kept as written, 7, while the number of the list
  // item around it became its position.
  EXPECT_EQ(d.gConsumo.Items(1)->DFeReferenciado.nItem, 7);
  EXPECT_EQ(d.gConsumo.Items(1)->gControleEstoque.uConsumo, "UN");
  EXPECT_EQ(d.tpAutor, taEmpresaDestinataria);
}

TEST(EventoEscrita, TaxReformDetails)
{
  // The loop gives each row the organ 35 and version 1.0, so a row sets just what is its own. A
  // null alert means the list must be empty; a text may match one of several alerts.
  struct Caso {
    TKitTipoEvento tipo;
    std::function<void(TDetEvento&)> preenche;
    const char* trecho;
    const char* alerta; // nullptr: no alert
  } casos[] = {
      {teCancGenerico,
       [](TDetEvento& d) {
         // The generic cancellation names the type and the protocol of the event it cancels. Its
         // detail has no author type, which the expected text shows by going from the organ to
         // verAplic.
         d.tpEventoAut = QStringLiteral("211120");
         d.nProtEvento = QStringLiteral("135250000000099");
       },
       "<descEvento>Cancelamento de Evento</descEvento><cOrgaoAutor>35</cOrgaoAutor><verAplic>1.0</verAplic>"
       "<tpEventoAut>211120</tpEventoAut><nProtEvento>135250000000099</nProtEvento></detEvento>",
       nullptr},
      // Its description is longer than the 60 characters the field allows: written, and reported.
      {tePagIntegLibCredPresAdq, [](TDetEvento&) {}, "<tpAutor>1</tpAutor><verAplic>1.0</verAplic><indQuitacao>1</indQuitacao>",
       "ID:P19/descEvento() - Tamanho maior"},
      {teAceiteDebitoApuracaoNotaCredito, [](TDetEvento& d) { d.indAceitacao = iaAceite; },
       "<indAceitacao>1</indAceitacao></detEvento>", nullptr},
      {teAceiteDebitoApuracaoNotaCredito, [](TDetEvento& d) { d.indAceitacao = iaNaoAceite; },
       "<indAceitacao>0</indAceitacao></detEvento>", nullptr},
      // Its description keeps its accents though the lot removes them elsewhere.
      {teSolicApropCredPres, [](TDetEvento&) {},
       "<descEvento>Solicitação de Apropriação de crédito presumido</descEvento><cOrgaoAutor>35</cOrgaoAutor>"
       "<tpAutor>1</tpAutor><verAplic>1.0</verAplic></detEvento>",
       nullptr},
      {teManifPedTransfCredCBSSucessao, [](TDetEvento& d) { d.indAceitacao = iaNaoAceite; },
       "<indAceitacao>0</indAceitacao></detEvento>", "ID:P19/descEvento() - Tamanho maior"},
      {teAtualizacaoDataPrevisaoEntrega, [](TDetEvento& d) { d.dPrevEntrega = bv::FromQDate(QDate(2025, 2, 1)); },
       "<descEvento>Atualização da Data de Previsão de Entrega</descEvento><cOrgaoAutor>35</cOrgaoAutor>"
       "<tpAutor>1</tpAutor><verAplic>1.0</verAplic><dPrevEntrega>2025-02-01</dPrevEntrega>",
       nullptr},
      {teSolicApropCredPres, [](TDetEvento& d) { d.gCredPres.New()->nItem = 1; },
       "<gCredPresOper nItem=\"1\"><vBCCredPres>0.00</vBCCredPres><cCredPres></cCredPres><gIBSCredPres>"
       "<pCredPres>0.00</pCredPres><vCredPres>0.00</vCredPres></gIBSCredPres>"
       "<gCBSCredPres><pCredPres>0.00</pCredPres><vCredPres>0.00</vCredPres></gCBSCredPres></gCredPresOper>",
       "ID:P25a/cCredPres"},
      {tePerecPerdaRouboFurtoTranspContratFornec,
       [](TDetEvento& d) {
         auto* i = d.gPerecimentoForn.New();
         // The supplier's loss has the two taxes at two levels, on the item and inside its stock
         // control. Four different values, 1 and 3 outside, 2 and 4 inside, would expose a mix-up.
         i->vIBS = 1;
         i->vCBS = 3;
         i->gControleEstoque.vIBS = 2;
         i->gControleEstoque.vCBS = 4;
       },
       "<gPerecimento nItem=\"0\"><vIBS>1.00</vIBS><vCBS>3.00</vCBS><gControleEstoque><qPerecimento>0.0000</qPerecimento>"
       "<uPerecimento></uPerecimento><vIBS>2.00</vIBS><vCBS>4.00</vCBS></gControleEstoque></gPerecimento>",
       "uPerecimento"},
      {teDestItemConsPessoal, [](TDetEvento&) {}, "<verAplic>1.0</verAplic></detEvento>", nullptr},
      // An item left blank: every element written, empty or zero.
      {teDestItemConsPessoal, [](TDetEvento& d) { d.gConsumo.New(); },
       "<verAplic>1.0</verAplic><gConsumo nItem=\"0\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS><gControleEstoque>"
       "<qConsumo>0.0000</qConsumo><uConsumo></uConsumo></gControleEstoque><DFeReferenciado><chaveAcesso>"
       "</chaveAcesso><nItem>0</nItem></DFeReferenciado></gConsumo></detEvento>",
       "ID:HP31/chaveAcesso"},
      {tePerecPerdaRouboFurtoTranspContratFornec, [](TDetEvento& d) { d.gPerecimentoForn.New(); },
       "<gPerecimento nItem=\"0\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS><gControleEstoque><qPerecimento>0.0000"
       "</qPerecimento><uPerecimento></uPerecimento><vIBS>0.00</vIBS><vCBS>0.00</vCBS></gControleEstoque>"
       "</gPerecimento></detEvento>",
       "ID:P29/uPerecimento"},
      {teSolicApropCredBensServicos, [](TDetEvento& d) { d.gCredito.New(); },
       "<gCredito nItem=\"0\"><vCredIBS>0.00</vCredIBS><vCredCBS>0.00</vCredCBS></gCredito></detEvento>",
       "ID:P19/descEvento() - Tamanho maior"},
      {teCancGenerico, [](TDetEvento&) {},
       "<verAplic>1.0</verAplic><tpEventoAut></tpEventoAut><nProtEvento></nProtEvento></detEvento>",
       "ID:HP22/tpEventoAut"},
      {teDestItemConsPessoal,
       [](TDetEvento& d) {
         // An organ of 0 is written as 0, whereas an author type without a code gives an empty
         // element. Both elements stay in place, so the layout is kept even though the content is
         // reported.
         d.cOrgaoAutor = 0;
         d.tpAutor = TpcnTipoAutor(99); // no code
       },
       "</descEvento><cOrgaoAutor>0</cOrgaoAutor><tpAutor></tpAutor><verAplic>1.0</verAplic></detEvento>",
       "ID:HP21/tpAutor"},
      // Each list with its element names and the identifiers of its layout (an empty unit is reported).
      {teImporALCZFM, [](TDetEvento& d) { d.gConsumoZFM.New()->nItem = 2; },
       "<tpAutor>1</tpAutor><verAplic>1.0</verAplic><gConsumo nItem=\"2\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS>"
       "<gControleEstoque><qtde>0.0000</qtde><unidade></unidade></gControleEstoque></gConsumo></detEvento>",
       "ID:P29/unidade"},
      {teFornecNaoRealizPagAntec, [](TDetEvento& d) { d.gItemNaoFornecido.New()->nItem = 3; },
       "<gItemNaoFornecido nItem=\"3\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS><gControleEstoque>"
       "<qNaoFornecida>0.0000</qNaoFornecida><uNaoFornecida></uNaoFornecida></gControleEstoque></gItemNaoFornecido>",
       "ID:P29/uNaoFornecida"},
      {tePerecPerdaRouboFurtoTranspContratAqu, [](TDetEvento& d) { d.gPerecimento.New()->nItem = 1; },
       "<gPerecimento nItem=\"1\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS><gControleEstoque><qPerecimento>0.0000</qPerecimento>"
       "<uPerecimento></uPerecimento></gControleEstoque></gPerecimento></detEvento>",
       "ID:HP29/uPerecimento"},
      {teImobilizacaoItem, [](TDetEvento& d) { d.gImobilizacao.New()->nItem = 1; },
       "<gImobilizacao nItem=\"1\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS><gControleEstoque><qImobilizado>0.0000</qImobilizado>"
       "<uImobilizado></uImobilizado></gControleEstoque></gImobilizacao></detEvento>",
       "ID:HP29/uImobilizado"},
      {teSolicApropCredCombustivel, [](TDetEvento& d) { d.gConsumoComb.New()->nItem = 1; },
       "<gConsumoComb nItem=\"1\"><vIBS>0.00</vIBS><vCBS>0.00</vCBS><gControleEstoque><qComb>0.0000</qComb>"
       "<uComb></uComb></gControleEstoque></gConsumoComb></detEvento>",
       "ID:HP29/uComb"},
      {teSolicApropCredBensServicos,
       [](TDetEvento& d) {
         auto* i = d.gCredito.New();
         i->nItem = 4;
         // Only one of the two credits is set; the other has to appear as 0.00 and not be left
         // out.
         i->vCredIBS = 1.25;
       },
       "<verAplic>1.0</verAplic><gCredito nItem=\"4\"><vCredIBS>1.25</vCredIBS><vCredCBS>0.00</vCredCBS></gCredito>"
       "</detEvento>",
       "ID:P19/descEvento() - Tamanho maior"},
      // The identifiers of each head, seen in the alert of an empty field.
      {teDestItemConsPessoal, [](TDetEvento& d) { d.cOrgaoAutor = 123; }, "<cOrgaoAutor>123</cOrgaoAutor>", "ID:HP20/cOrgaoAutor"},
      {teImporALCZFM, [](TDetEvento& d) { d.cOrgaoAutor = 123; }, "<cOrgaoAutor>123</cOrgaoAutor>", "ID:P20/cOrgaoAutor"},
      {teDestItemConsPessoal, [](TDetEvento& d) { d.verAplic.clear(); }, "<verAplic></verAplic>", "ID:P22/verAplic"},
      {teCancGenerico, [](TDetEvento& d) { d.verAplic.clear(); }, "<verAplic></verAplic>", "ID:P21/verAplic"},
      {teDestItemConsPessoal,
       [](TDetEvento& d) {
         // One item past the limit. The unit is filled because an empty one would add an alert for
         // every item; the number of each item stays 0, as the expected text shows.
         for (int i = 0; i < 991; ++i) d.gConsumo.New()->gControleEstoque.uConsumo = QStringLiteral("UN");
       },
       "<gConsumo nItem=\"0\">",
       "ID:#1/gConsumo() - Número de ocorrências maior que o máximo permitido - Máximo 990"},
  };
  for (const Caso& c : casos) {
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = c.tipo;
    e.detEvento.cOrgaoAutor = 35;
    e.detEvento.verAplic = QStringLiteral("1.0");
    // Runs after the organ and version are set, so a row can clear or replace them, as the rows
    // about the head's identifiers do.
    c.preenche(e.detEvento);
    lote.GerarXml();
    if (e.detEvento.gConsumo.Count() > 990) {
      EXPECT_EQ(lote.XmlEnvio.count(QLatin1String("<gConsumo ")), 991); // all written in spite of the alert
    }
    // The text is cut to 3000 characters for the message, since a row with 991 items would
    // otherwise fill the log.
    EXPECT_TRUE(lote.XmlEnvio.contains(QString::fromUtf8(c.trecho))) << TpEventoToStr(c.tipo) << ": " << lote.XmlEnvio.left(3000);
    if (c.alerta) {
      EXPECT_TRUE(TemAlerta(lote, QString::fromUtf8(c.alerta))) << TpEventoToStr(c.tipo) << lote.ListaDeAlertas.join(u'\n');
    } else {
      EXPECT_TRUE(lote.ListaDeAlertas.isEmpty()) << TpEventoToStr(c.tipo) << lote.ListaDeAlertas.join(u'\n');
    }
  }
  // The other side of the limit: 990 items must not raise the occurrence alert. The empty document
  // keys in them may still be reported, so the test looks for the limit's message and not for an
  // empty list.
  TEventoNFe noventa;
  TInfEvento& e = Cancelamento(noventa)->InfEvento;
  e.tpEvento = teDestItemConsPessoal;
  e.detEvento.verAplic = QStringLiteral("1.0");
  e.detEvento.cOrgaoAutor = 35;
  for (int i = 0; i < 990; ++i) e.detEvento.gConsumo.New()->gControleEstoque.uConsumo = QStringLiteral("UN");
  noventa.GerarXml();
  EXPECT_FALSE(TemAlerta(noventa, QStringLiteral("Máximo 990")));
  EXPECT_EQ(noventa.XmlEnvio.count(QLatin1String("<gConsumo ")), 990);
}

// The three heads of the family, each field under its head's identifier (seen in the alert of a bad value);
// head C has no author type.
TEST(EventoEscrita, TheHeadsOfTheTaxReformDetailsAndTheirIdentifiers)
{
  // The head is the organ, the author type and the application version. The same field carries a
  // different identifier depending on the event type, and the identifier is what a user sees in an
  // alert, so it has to match the layout of that type.
  const struct {
    TKitTipoEvento tipo;
    QStringList ids;
  } casos[] = {
      {teDestItemConsPessoal, {"HP20/cOrgaoAutor", "HP21/tpAutor", "P22/verAplic"}},
      {tePagIntegLibCredPresAdq, {"HP20/cOrgaoAutor", "HP21/tpAutor", "P22/verAplic"}},
      {teSolicApropCredPres, {"HP20/cOrgaoAutor", "HP21/tpAutor", "P22/verAplic"}},
      {tePerecPerdaRouboFurtoTranspContratAqu, {"HP20/cOrgaoAutor", "HP21/tpAutor", "P22/verAplic"}},
      {teAceiteDebitoApuracaoNotaCredito, {"HP20/cOrgaoAutor", "HP21/tpAutor", "P22/verAplic"}},
      {teImobilizacaoItem, {"HP20/cOrgaoAutor", "HP21/tpAutor", "P22/verAplic"}},
      {teSolicApropCredCombustivel, {"HP20/cOrgaoAutor", "HP21/tpAutor", "P22/verAplic"}},
      {teSolicApropCredBensServicos, {"HP20/cOrgaoAutor", "HP21/tpAutor", "P22/verAplic"}},
      {teImporALCZFM, {"P20/cOrgaoAutor", "P21/tpAutor", "P22/verAplic"}},
      {tePerecPerdaRouboFurtoTranspContratFornec, {"P20/cOrgaoAutor", "P21/tpAutor", "P22/verAplic"}},
      {teFornecNaoRealizPagAntec, {"P20/cOrgaoAutor", "P21/tpAutor", "P22/verAplic"}},
      {teManifPedTransfCredIBSSucessao, {"P20/cOrgaoAutor", "P21/tpAutor", "P22/verAplic"}},
      {teManifPedTransfCredCBSSucessao, {"P20/cOrgaoAutor", "P21/tpAutor", "P22/verAplic"}},
      {teAtualizacaoDataPrevisaoEntrega, {"P20/cOrgaoAutor", "P21/tpAutor", "P22/verAplic"}},
      {teCancGenerico, {"HP20/cOrgaoAutor", "P21/verAplic"}},
  };
  // Captures the identifier with its field, for example HP20/cOrgaoAutor, and skips alerts of
  // other fields. The bracket at the end makes sure that the name is complete.
  const QRegularExpression id(QStringLiteral("ID:([^/]+/(cOrgaoAutor|tpAutor|verAplic))\\("));
  for (const auto& c : casos) {
    SCOPED_TRACE(TpEventoToStr(c.tipo).toStdString());
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = c.tipo;
    // Each of the three fields is made wrong in its own way: three digits where two fit, a value
    // without a code, and an empty text. All three alerts therefore appear, in the order in which
    // the fields are written.
    e.detEvento.cOrgaoAutor = 123;
    e.detEvento.tpAutor = TpcnTipoAutor(99); // no code
    e.detEvento.verAplic.clear();
    lote.GerarXml();
    QStringList vistos;
    for (const QString& a : lote.ListaDeAlertas)
      if (const auto m = id.match(a); m.hasMatch()) vistos << m.captured(1);
    // The lists are compared with their order, so a missing, extra or misplaced alert fails. The
    // generic cancellation expects two entries because it has no author type.
    EXPECT_EQ(vistos, c.ids) << qPrintable(lote.ListaDeAlertas.join(u'\n'));
  }
}

// Every field of every list item from its own value, so that a swapped pair shows.
TEST(EventoEscrita, TaxReformListItemsFieldByField)
{
  // A generic lambda, since the lists have unrelated item types that share New() and nItem. The 9
  // is not used for another value in the rows, so it can only come from the item number.
  const auto item = [](auto& lista) {
    auto* i = lista.New();
    i->nItem = 9;
    return i;
  };
  // The expected text is a complete item, from its opening tag to its closing one.
  struct Caso {
    TKitTipoEvento tipo;
    std::function<void(TDetEvento&)> preenche;
    const char* xml;
  } casos[] = {
      {teImporALCZFM,
       [&](TDetEvento& d) {
         auto* i = item(d.gConsumoZFM);
         i->vIBS = 1;
         // Small whole numbers in rising order serve as markers: if the writer swapped two fields,
         // the wrong digit would stand in an element.
         i->vCBS = 2;
         i->gControleEstoque.qtde = 3;
         i->gControleEstoque.unidade = QStringLiteral("KG");
       },
       "<gConsumo nItem=\"9\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS><gControleEstoque><qtde>3.0000</qtde>"
       "<unidade>KG</unidade></gControleEstoque></gConsumo>"},
      {tePerecPerdaRouboFurtoTranspContratFornec,
       [&](TDetEvento& d) {
         auto* i = item(d.gPerecimentoForn);
         i->vIBS = 1;
         i->vCBS = 2;
         i->gControleEstoque.qPerecimento = 3;
         i->gControleEstoque.uPerecimento = QStringLiteral("KG");
         // The inner pair gets 4 and 5 because the outer pair, with the same names, already has 1
         // and 2.
         i->gControleEstoque.vIBS = 4;
         i->gControleEstoque.vCBS = 5;
       },
       "<gPerecimento nItem=\"9\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS><gControleEstoque><qPerecimento>3.0000</qPerecimento>"
       "<uPerecimento>KG</uPerecimento><vIBS>4.00</vIBS><vCBS>5.00</vCBS></gControleEstoque></gPerecimento>"},
      {teFornecNaoRealizPagAntec,
       [&](TDetEvento& d) {
         auto* i = item(d.gItemNaoFornecido);
         i->vIBS = 1;
         i->vCBS = 2;
         i->gControleEstoque.qNaoFornecida = 3;
         i->gControleEstoque.uNaoFornecida = QStringLiteral("KG");
       },
       "<gItemNaoFornecido nItem=\"9\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS><gControleEstoque>"
       "<qNaoFornecida>3.0000</qNaoFornecida><uNaoFornecida>KG</uNaoFornecida></gControleEstoque></gItemNaoFornecido>"},
      {teSolicApropCredPres,
       [&](TDetEvento& d) {
         auto* i = item(d.gCredPres);
         // The list is called gCredPres in the model, but its element is gCredPresOper. Its two
         // sub-groups have the same field names, so each of the four values is different: 2 and 3
         // for one tax, 4 and 5 for the other.
         i->vBCCredPres = 1;
         i->cCredPres = cp01;
         i->gIBSCredPres.pCredPres = 2;
         i->gIBSCredPres.vCredPres = 3;
         i->gCBSCredPres.pCredPres = 4;
         i->gCBSCredPres.vCredPres = 5;
       },
       "<gCredPresOper nItem=\"9\"><vBCCredPres>1.00</vBCCredPres><cCredPres>01</cCredPres><gIBSCredPres>"
       "<pCredPres>2.00</pCredPres><vCredPres>3.00</vCredPres></gIBSCredPres><gCBSCredPres><pCredPres>4.00</pCredPres>"
       "<vCredPres>5.00</vCredPres></gCBSCredPres></gCredPresOper>"},
      {teDestItemConsPessoal,
       [&](TDetEvento& d) {
         auto* i = item(d.gConsumo);
         i->vIBS = 1;
         i->vCBS = 2;
         i->gControleEstoque.qConsumo = 3;
         i->gControleEstoque.uConsumo = QStringLiteral("KG");
         // Not a valid key, which does not matter here: it is reported, but it is written
         // unchanged and can be recognised in the text.
         i->DFeReferenciado.chaveAcesso = QStringLiteral("K1");
         i->DFeReferenciado.nItem = 4;
       },
       "<gConsumo nItem=\"9\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS><gControleEstoque><qConsumo>3.0000</qConsumo>"
       "<uConsumo>KG</uConsumo></gControleEstoque><DFeReferenciado><chaveAcesso>K1</chaveAcesso><nItem>4</nItem>"
       "</DFeReferenciado></gConsumo>"},
      {tePerecPerdaRouboFurtoTranspContratAqu,
       [&](TDetEvento& d) {
         auto* i = item(d.gPerecimento);
         i->vIBS = 1;
         i->vCBS = 2;
         i->gControleEstoque.qPerecimento = 3;
         i->gControleEstoque.uPerecimento = QStringLiteral("KG");
       },
       "<gPerecimento nItem=\"9\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS><gControleEstoque><qPerecimento>3.0000</qPerecimento>"
       "<uPerecimento>KG</uPerecimento></gControleEstoque></gPerecimento>"},
      {teImobilizacaoItem,
       [&](TDetEvento& d) {
         auto* i = item(d.gImobilizacao);
         i->vIBS = 1;
         i->vCBS = 2;
         i->gControleEstoque.qImobilizado = 3;
         i->gControleEstoque.uImobilizado = QStringLiteral("KG");
       },
       "<gImobilizacao nItem=\"9\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS><gControleEstoque><qImobilizado>3.0000</qImobilizado>"
       "<uImobilizado>KG</uImobilizado></gControleEstoque></gImobilizacao>"},
      {teSolicApropCredCombustivel,
       [&](TDetEvento& d) {
         auto* i = item(d.gConsumoComb);
         i->vIBS = 1;
         i->vCBS = 2;
         i->gControleEstoque.qComb = 3;
         i->gControleEstoque.uComb = QStringLiteral("KG");
       },
       "<gConsumoComb nItem=\"9\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS><gControleEstoque><qComb>3.0000</qComb>"
       "<uComb>KG</uComb></gControleEstoque></gConsumoComb>"},
      {teSolicApropCredBensServicos,
       [&](TDetEvento& d) {
         auto* i = item(d.gCredito);
         i->vCredIBS = 1;
         i->vCredCBS = 2;
       },
       "<gCredito nItem=\"9\"><vCredIBS>1.00</vCredIBS><vCredCBS>2.00</vCredCBS></gCredito>"},
  };
  for (const Caso& c : casos) {
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = c.tipo;
    e.detEvento.cOrgaoAutor = 35;
    e.detEvento.verAplic = QStringLiteral("1.0");
    c.preenche(e.detEvento);
    lote.GerarXml();
    // The closing detEvento tag is added to the item, so the item has to be the last thing in the
    // detail and nothing may be written after it.
    EXPECT_TRUE(lote.XmlEnvio.contains(QString::fromUtf8(c.xml) + QStringLiteral("</detEvento>")))
        << TpEventoToStr(c.tipo) << ": " << lote.XmlEnvio.left(3000);
  }
}

// Every list of the family past its 990 items: all written, one alert under the list's own tag.
TEST(EventoEscrita, TaxReformListsPastTheirMaximum)
{
  // Fills a list one past the limit with blank items. They raise alerts of their own, which is
  // wanted: the occurrence alert has to come after them.
  const auto enche = [](auto& lista) {
    for (int i = 0; i < 991; ++i) lista.New();
  };
  // elemento is the name in the XML and tag the one in the alert. They differ for the credits,
  // written as gCredPresOper but reported as gCredPres.
  struct Caso {
    TKitTipoEvento tipo;
    std::function<void(TDetEvento&)> preenche;
    const char* elemento;
    const char* tag;
  } casos[] = {
      {teImporALCZFM, [&](TDetEvento& d) { enche(d.gConsumoZFM); }, "gConsumo", "gConsumo"},
      {tePerecPerdaRouboFurtoTranspContratFornec, [&](TDetEvento& d) { enche(d.gPerecimentoForn); }, "gPerecimento",
       "gPerecimento"},
      {teFornecNaoRealizPagAntec, [&](TDetEvento& d) { enche(d.gItemNaoFornecido); }, "gItemNaoFornecido",
       "gItemNaoFornecido"},
      {teSolicApropCredPres, [&](TDetEvento& d) { enche(d.gCredPres); }, "gCredPresOper", "gCredPres"},
      {tePerecPerdaRouboFurtoTranspContratAqu, [&](TDetEvento& d) { enche(d.gPerecimento); }, "gPerecimento",
       "gPerecimento"},
      {teImobilizacaoItem, [&](TDetEvento& d) { enche(d.gImobilizacao); }, "gImobilizacao", "gImobilizacao"},
      {teSolicApropCredCombustivel, [&](TDetEvento& d) { enche(d.gConsumoComb); }, "gConsumoComb", "gConsumoComb"},
      {teSolicApropCredBensServicos, [&](TDetEvento& d) { enche(d.gCredito); }, "gCredito", "gCredito"},
      {teDestItemConsPessoal, [&](TDetEvento& d) { enche(d.gConsumo); }, "gConsumo", "gConsumo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(TpEventoToStr(c.tipo).toStdString());
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = c.tipo;
    e.detEvento.cOrgaoAutor = 35;
    e.detEvento.verAplic = QStringLiteral("1.0");
    c.preenche(e.detEvento);
    lote.GerarXml();
    // The search includes the nItem attribute, so gConsumo does not also count gConsumoComb, and
    // closing tags are left out.
    EXPECT_EQ(lote.XmlEnvio.count(QStringLiteral("<%1 nItem=").arg(QLatin1String(c.elemento))), 991);
    const QString alerta = QStringLiteral("ID:#1/%1() - Número de ocorrências maior que o máximo permitido - Máximo 990")
                               .arg(QLatin1String(c.tag));
    // One alert for the whole list, not one for each item past the limit.
    EXPECT_EQ(lote.ListaDeAlertas.filter(QStringLiteral("Máximo 990")).size(), 1) << lote.ListaDeAlertas.size();
    EXPECT_TRUE(lote.ListaDeAlertas.last().contains(QStringLiteral("Máximo 990"))) << "after the items' own alerts";
    EXPECT_TRUE(TemAlerta(lote, alerta)) << qPrintable(lote.ListaDeAlertas.filter(QStringLiteral("Máximo")).join(u'\n'));
  }

  // 990 items are within the limit.
  TEventoNFe lote;
  // The counterpart of the table: with one item fewer, the number is accepted and the items are
  // all written.
  TInfEvento& e = Cancelamento(lote)->InfEvento;
  e.tpEvento = teDestItemConsPessoal;
  e.detEvento.cOrgaoAutor = 35;
  e.detEvento.verAplic = QStringLiteral("1.0");
  for (int i = 0; i < 990; ++i) e.detEvento.gConsumo.New();
  lote.GerarXml();
  EXPECT_EQ(lote.XmlEnvio.count(QStringLiteral("<gConsumo nItem=")), 990);
  EXPECT_TRUE(lote.ListaDeAlertas.filter(QStringLiteral("Máximo 990")).isEmpty());
}

// Each list's values under the identifiers of its layout, seen in the alert of a value too long.
TEST(EventoEscrita, TaxReformValuesUnderTheirIdentifiers)
{
  constexpr double kGrande = 1e13; // 16 digits with its decimals, above the 15 allowed
  // Values are made too long because an alert about length names the field's identifier. ids lists
  // the expected ones in the order in which the fields are written, and the fields left alone must
  // not show up.
  struct Caso {
    TKitTipoEvento tipo;
    std::function<void(TDetEvento&)> preenche;
    QStringList ids;
  } casos[] = {
      {teImporALCZFM,
       [](TDetEvento& d) {
         auto* i = d.gConsumoZFM.New();
         i->vIBS = i->vCBS = kGrande;
         // Quantities have four decimals: 1e11 is 12 digits before the point and 4 after it, 16
         // together. Money with two decimals needs 1e13 to reach the same length.
         i->gControleEstoque.qtde = 1e11;
         i->gControleEstoque.unidade = QStringLiteral("UN");
       },
       {"ID:P25/vIBS", "ID:P26/vCBS", "ID:P28/qtde"}},
      {tePerecPerdaRouboFurtoTranspContratFornec,
       [](TDetEvento& d) {
         auto* i = d.gPerecimentoForn.New();
         // The same two names are used twice in this item under different identifiers: P25 and P26
         // on the item, P31 and P32 inside the stock control.
         i->vIBS = i->vCBS = i->gControleEstoque.vIBS = i->gControleEstoque.vCBS = kGrande;
         i->gControleEstoque.qPerecimento = 1e11;
         i->gControleEstoque.uPerecimento = QStringLiteral("UN");
       },
       {"ID:P25/vIBS", "ID:P26/vCBS", "ID:P28/qPerecimento", "ID:P31/vIBS", "ID:P32/vCBS"}},
      {teFornecNaoRealizPagAntec,
       [](TDetEvento& d) {
         auto* i = d.gItemNaoFornecido.New();
         i->vIBS = i->vCBS = kGrande;
         i->gControleEstoque.qNaoFornecida = 1e10; // 15 digits with its decimals: above 14, within 15
         i->gControleEstoque.uNaoFornecida = QStringLiteral("UN");
       },
       {"ID:P24/vIBS", "ID:P25/vCBS", "ID:P28/qNaoFornecida"}},
      {teSolicApropCredPres,
       [](TDetEvento& d) {
         auto* i = d.gCredPres.New();
         // A valid code keeps the credit code out of the picture. One value in each sub-group is
         // made too long: the percentage in the first and the amount in the second.
         i->cCredPres = cp01;
         i->vBCCredPres = kGrande;
         i->gIBSCredPres.pCredPres = 123456; // 8 digits, above the 7 allowed
         i->gCBSCredPres.vCredPres = kGrande;
       },
       {"ID:HP22/vBCCredPres", "ID:HP28/pCredPres", "ID:HP29/vCredPres"}},
      {teDestItemConsPessoal,
       [](TDetEvento& d) {
         auto* i = d.gConsumo.New();
         i->vIBS = i->vCBS = kGrande;
         i->gControleEstoque.qConsumo = 1e11;
         i->gControleEstoque.uConsumo = QStringLiteral("UN");
         // One character more than a key's 44.
         i->DFeReferenciado.chaveAcesso = QString(45, u'1');
         // Four digits; the item number is therefore expected to be reported as too long.
         i->DFeReferenciado.nItem = 1000;
       },
       {"ID:HP25/vIBS", "ID:HP26/vCBS", "ID:HP28/qConsumo", "ID:HP31/chaveAcesso", "ID:HP32/nItem"}},
      {tePerecPerdaRouboFurtoTranspContratAqu,
       [](TDetEvento& d) {
         auto* i = d.gPerecimento.New();
         i->vIBS = i->vCBS = kGrande;
         i->gControleEstoque.qPerecimento = 1e11;
         i->gControleEstoque.uPerecimento = QStringLiteral("UN");
       },
       {"ID:HP25/vIBS", "ID:HP26/vCBS", "ID:HP28/qPerecimento"}},
      {teImobilizacaoItem,
       [](TDetEvento& d) {
         auto* i = d.gImobilizacao.New();
         i->vIBS = i->vCBS = kGrande;
         i->gControleEstoque.qImobilizado = 1e11;
         i->gControleEstoque.uImobilizado = QStringLiteral("UN");
       },
       {"ID:HP25/vIBS", "ID:HP26/vCBS", "ID:HP28/qImobilizado"}},
      {teSolicApropCredCombustivel,
       [](TDetEvento& d) {
         auto* i = d.gConsumoComb.New();
         i->vIBS = i->vCBS = kGrande;
         i->gControleEstoque.qComb = 1e11;
         i->gControleEstoque.uComb = QStringLiteral("UN");
       },
       {"ID:HP25/vIBS", "ID:HP26/vCBS", "ID:HP28/qComb"}},
      // The generic cancellation's and the acceptance's own values.
      {teCancGenerico,
       [](TDetEvento& d) {
         // Seven characters for a type of exactly six, and a protocol of eighteen. The characters
         // themselves do not matter, as the check is on length.
         d.tpEventoAut = QStringLiteral("2111200");
         d.nProtEvento = QString(18, u'1');
       },
       {"ID:HP22/tpEventoAut", "ID:HP23/nProtEvento"}},
      {teAceiteDebitoApuracaoNotaCredito, [](TDetEvento& d) { d.indAceitacao = TIndAceitacao(100); },
       {"ID:P23/indAceitacao"}},
      {teSolicApropCredBensServicos,
       [](TDetEvento& d) {
         auto* i = d.gCredito.New();
         i->vCredIBS = i->vCredCBS = kGrande;
       },
       {"ID:HP25/vCredIBS", "ID:HP26/vCredCBS"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(TpEventoToStr(c.tipo).toStdString());
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = c.tipo;
    e.detEvento.cOrgaoAutor = 35;
    e.detEvento.verAplic = QStringLiteral("1.0");
    // The organ and version set before this are valid, so the head adds nothing to the list.
    c.preenche(e.detEvento);
    lote.GerarXml();
    QStringList vistos;
    // The description is left out because for some of these types it is longer than its own limit,
    // whatever the row sets.
    for (const QString& a : lote.ListaDeAlertas)
      if (a.contains(QStringLiteral("Tamanho maior")) && !a.contains(QStringLiteral("descEvento")))
        vistos << a.mid(a.indexOf(QStringLiteral("ID:"))).section(u'(', 0, 0);
    EXPECT_EQ(vistos, c.ids) << qPrintable(lote.ListaDeAlertas.join(u'\n'));
  }
}

// The units of the stock-control records take up to six characters, the generic cancellation's event type
// exactly six and its protocol at least fifteen, the acceptance two digits: at the limit no alert, one past it
// the field's own.
TEST(EventoEscrita, TaxReformTextsAtTheirLimits)
{
  const auto texto = [](int n) { return QString(n, u'1'); };
  // The second argument is 0 or 1 and moves the length across the limit: texto(6 + p) gives six
  // characters, which pass, and then seven. A row thus states both sides of its limit in a single
  // expression.
  struct Caso {
    TKitTipoEvento tipo;
    std::function<void(TDetEvento&, int)> preenche; // the second argument: one past the limit or not
    QStringList alertas;
  } casos[] = {
      {teDestItemConsPessoal, [&](TDetEvento& d, int p) { d.gConsumo.New()->gControleEstoque.uConsumo = texto(6 + p); },
       {"ID:HP29/uConsumo() - Tamanho maior"}},
      {teImporALCZFM, [&](TDetEvento& d, int p) { d.gConsumoZFM.New()->gControleEstoque.unidade = texto(6 + p); },
       {"ID:P29/unidade() - Tamanho maior"}},
      {tePerecPerdaRouboFurtoTranspContratFornec,
       [&](TDetEvento& d, int p) { d.gPerecimentoForn.New()->gControleEstoque.uPerecimento = texto(6 + p); },
       {"ID:P29/uPerecimento() - Tamanho maior"}},
      {teFornecNaoRealizPagAntec,
       [&](TDetEvento& d, int p) { d.gItemNaoFornecido.New()->gControleEstoque.uNaoFornecida = texto(6 + p); },
       {"ID:P29/uNaoFornecida() - Tamanho maior"}},
      {tePerecPerdaRouboFurtoTranspContratAqu,
       [&](TDetEvento& d, int p) { d.gPerecimento.New()->gControleEstoque.uPerecimento = texto(6 + p); },
       {"ID:HP29/uPerecimento() - Tamanho maior"}},
      {teImobilizacaoItem, [&](TDetEvento& d, int p) { d.gImobilizacao.New()->gControleEstoque.uImobilizado = texto(6 + p); },
       {"ID:HP29/uImobilizado() - Tamanho maior"}},
      {teSolicApropCredCombustivel, [&](TDetEvento& d, int p) { d.gConsumoComb.New()->gControleEstoque.uComb = texto(6 + p); },
       {"ID:HP29/uComb() - Tamanho maior"}},
      {teCancGenerico,
       [&](TDetEvento& d, int p) {
         // Here the argument is subtracted, as these two fields are tested at their minimum: 6 and
         // 15 characters pass, 5 and 14 are reported as too short.
         d.tpEventoAut = texto(6 - p);
         d.nProtEvento = texto(15 - p);
       },
       {"ID:HP22/tpEventoAut() - Tamanho menor", "ID:HP23/nProtEvento() - Tamanho menor"}},
      // The acceptance is written as an integer of up to two digits.
      {teAceiteDebitoApuracaoNotaCredito, [](TDetEvento& d, int p) { d.indAceitacao = TIndAceitacao(99 + p); },
       {"ID:P23/indAceitacao() - Tamanho maior"}},
  };
  for (const Caso& c : casos) {
    // Each row runs twice, first at the limit, where no alert about length may appear, then one
    // step past it, where the row's own must.
    for (const int alem : {0, 1}) {
      SCOPED_TRACE(TpEventoToStr(c.tipo).toStdString() + (alem ? " past the limit" : " at the limit"));
      TEventoNFe lote;
      TInfEvento& e = Cancelamento(lote)->InfEvento;
      e.tpEvento = c.tipo;
      e.detEvento.cOrgaoAutor = 35;
      e.detEvento.verAplic = QStringLiteral("1.0");
      e.detEvento.tpAutor = taEmpresaEmitente;
      c.preenche(e.detEvento, alem);
      lote.GerarXml();
      QStringList vistos;
      // Too long and too short are both collected, because the rows test both kinds of limit. The
      // description is left out, being over its limit for some types.
      for (const QString& a : lote.ListaDeAlertas)
        if (a.contains(QStringLiteral("Tamanho")) && !a.contains(QStringLiteral("/descEvento")))
          vistos << a.mid(a.indexOf(QStringLiteral("ID:"))).section(QStringLiteral(" que "), 0, 0);
      EXPECT_EQ(vistos, alem ? c.alertas : QStringList()) << qPrintable(lote.ListaDeAlertas.join(u'\n'));
    }
  }
}

// The fields of the event and of the classic details under the identifiers of their layout, seen in the
// alert of a value too long; and the author type each detail writes: always "1", the model's, or none.
TEST(EventoEscrita, ClassicValuesUnderTheirIdentifiersAndTheirAuthor)
{
  const auto longo = [](int n) { return QString(n, u'x'); };
  constexpr double kGrande = 1e13; // 16 digits with its decimals, above the 15 allowed
  const QString chaveNFe = GerarChaveAcesso(35, bv::FromQDate(QDate(2025, 1, 15)), QStringLiteral("11222333000181"),
                                            1, 1, 1, 12345678, 55);
  // autor tells what the writer does with the author type. The loop sets the model to the
  // recipient, code 2, so a 1 in the text is a fixed value, a 2 is the model's, and an empty
  // string stands for no element.
  struct Caso {
    TKitTipoEvento tipo;
    std::function<void(TInfEvento&)> preenche;
    QStringList ids;
    const char* autor; // the tpAutor written; empty: none
  } casos[] = {
      {teCancelamento,
       [&](TInfEvento& e) {
         // Two texts above their maximum, in the order in which the detail writes them.
         e.detEvento.nProt = longo(18);
         e.detEvento.xJust = longo(256);
       },
       {"ID:HP20/nProt", "ID:HP21/xJust"}, ""},
      {teCancSubst,
       [&](TInfEvento& e) {
         e.detEvento.nProt = longo(18);
         e.detEvento.xJust = longo(256);
         // The reference is too long and also not a valid key; the loop keeps only alerts about
         // length, so it is counted once.
         e.detEvento.chNFeRef = longo(45);
       },
       {"ID:HP20/cOrgaoAutor", "ID:HP22/verAplic", "ID:HP23/nProt", "ID:HP24/xJust", "ID:HP25/chNFeRef"}, "1"},
      {teCCe,
       [&](TInfEvento& e) {
         e.detEvento.xCorrecao = longo(1001);
         e.detEvento.SetxCondUso(longo(5001));
       },
       {"ID:HP20/xCorrecao", "ID:HP20a/xCondUso"}, ""},
      {teManifDestDesconhecimento, [&](TInfEvento& e) { e.detEvento.xJust = longo(256); }, {"ID:HP20/xJust"}, ""},
      {teManifDestOperNaoRealizada, [&](TInfEvento& e) { e.detEvento.xJust = longo(256); }, {"ID:HP20/xJust"}, ""},
      {teEPECNFe,
       [&](TInfEvento& e) {
         // Model 55 is needed for this row: its layout includes the recipient's state registration
         // and the vST total, which the model 65 row after it does not expect.
         e.chNFe = chaveNFe;
         e.detEvento.IE = longo(15);
         e.detEvento.dest.UF = longo(3);
         // Twelve digits are neither a CPF nor a CNPJ. They are written in the CPF element, and
         // the alert about length carries that element's identifier.
         e.detEvento.dest.CNPJCPF = QStringLiteral("123456789012");
         e.detEvento.dest.IE = longo(15);
         e.detEvento.vNF = e.detEvento.vICMS = e.detEvento.vST = Currency(kGrande);
       },
       {"ID:HP20/cOrgaoAutor", "ID:HP22/verAplic", "ID:HP23/dhEmi", "ID:HP25/IE", "ID:HP27/UF", "ID:HP29/CPF",
        "ID:HP31/IE", "ID:HP32/vNF", "ID:HP33/vICMS", "ID:HP34/vST"},
       "1"},
      {teEPECNFe,
       [&](TInfEvento& e) {
         // A registration of ordinary length, so it raises no alert here. The recipient is
         // identified by a foreign number, which brings in HP30 in place of the CPF's HP29.
         e.detEvento.IE = QStringLiteral("111111111111");
         e.detEvento.dest.UF = longo(3);
         e.detEvento.dest.idEstrangeiro = longo(21);
         e.detEvento.vNF = e.detEvento.vICMS = Currency(kGrande);
       },
       {"ID:HP20/cOrgaoAutor", "ID:HP22/verAplic", "ID:HP23/dhEmi", "ID:HP27/UF", "ID:HP30/idEstrangeiro",
        "ID:HP32/vNF", "ID:HP33/vICMS"},
       "1"},
      {tePedProrrog1,
       [&](TInfEvento& e) {
         e.detEvento.nProt = longo(18);
         // A quantity has the same digit limit as a sum of money, so the same large value works.
         e.detEvento.itemPedido.New()->qtdeItem = Currency(kGrande);
       },
       {"ID:HP20/nProt", "ID:HP22/qtdeItem"}, ""},
      {teCanPedProrrog2,
       [&](TInfEvento& e) {
         e.detEvento.idPedidoCancelado = longo(55);
         e.detEvento.nProt = longo(18);
       },
       {"ID:HP20/idPedidoCancelado", "ID:HP21/nProt"}, ""},
      {teComprEntregaNFe,
       [&](TInfEvento& e) {
         e.detEvento.nDoc = longo(21);
         e.detEvento.xNome = longo(61);
         // Too large for a coordinate once its six decimals are written, and not zero, since a
         // position of zero would be left out and could not be reported.
         e.detEvento.latGPS = e.detEvento.longGPS = 1234567.5;
         e.detEvento.hashComprovante = longo(29);
       },
       {"ID:HP20/cOrgaoAutor", "ID:HP22/verAplic", "ID:HP23/dhEntrega", "ID:HP24/nDoc", "ID:HP25/xNome",
        "ID:HP26/latGPS", "ID:HP27/longGPS", "ID:HP28/hashComprovante", "ID:HP29/dhHashComprovante"},
       "1"},
      {teCancComprEntregaNFe, [&](TInfEvento& e) { e.detEvento.nProtEvento = longo(18); },
       {"ID:HP20/cOrgaoAutor", "ID:HP22/verAplic", "ID:HP23/nProtEvento"}, "1"},
      {teAtorInteressadoNFe, [](TInfEvento&) {}, {"ID:HP20/cOrgaoAutor", "ID:HP22/verAplic"}, "2"},
      {teInsucessoEntregaNFe,
       [&](TInfEvento& e) {
         e.detEvento.UF = QStringLiteral("SP");
         // Four digits against the three to which the number is padded.
         e.detEvento.nTentativa = 1234;
         // The explanation is written for this reason only, so its length could not be tested with
         // another one.
         e.detEvento.tpMotivo = tmOutro;
         e.detEvento.xJustMotivo = longo(251);
         e.detEvento.latGPS = e.detEvento.longGPS = 1234567.5;
         e.detEvento.hashTentativaEntrega = longo(21);
       },
       {"ID:P20/cOrgaoAutor", "ID:P21/verAplic", "ID:P30/dhTentativaEntrega", "ID:P31/nTentativa",
        "ID:P33/xJustMotivo", "ID:P34/latGPS", "ID:P35/longGPS", "ID:P36/hashTentativaEntrega",
        "ID:P37/dhHashTentativaEntrega"},
       ""},
      {teCancInsucessoEntregaNFe, [&](TInfEvento& e) { e.detEvento.nProtEvento = longo(18); },
       {"ID:P20/cOrgaoAutor", "ID:P21/verAplic", "ID:HP23/nProtEvento"}, ""},
      {teConcFinanceira,
       [&](TInfEvento& e) {
         auto* p = e.detEvento.detPag.New();
         // Every text is over its maximum, so each field of both groups is written and reported.
         // The payer's and the receiver's CNPJ share the identifier P28, and their states share
         // P29; only the field name tells them apart.
         p->tPag = fpCartaoCredito;
         p->xPag = longo(61);
         p->vPag = Currency(kGrande);
         p->dPag = bv::FromQDate(QDate(2025, 1, 15));
         p->CNPJPag = longo(15);
         p->UFPag = longo(3);
         p->CNPJIF = longo(15);
         p->cAut = longo(129);
         p->CNPJReceb = longo(15);
         p->UFReceb = longo(3);
       },
       {"ID:P20/verAplic", "ID:P24/xPag", "ID:P25/vPag", "ID:P28/CNPJPag", "ID:P29/UFPag", "ID:P30/CNPJIF",
        "ID:P32/cAut", "ID:P28/CNPJReceb", "ID:P29/UFReceb"},
       ""},
      {teCancConcFinanceira, [&](TInfEvento& e) { e.detEvento.nProtEvento = longo(18); },
       {"ID:P22/verAplic", "ID:P23/nProtEvento"}, ""},
      {teFornecNaoRealizPagAntec, [](TInfEvento&) {}, {"ID:P20/cOrgaoAutor", "ID:P22/verAplic"}, "2"},
      {teManifPedTransfCredIBSSucessao, [](TInfEvento&) {}, {"ID:P20/cOrgaoAutor", "ID:P22/verAplic"}, "2"},
      {teAtualizacaoDataPrevisaoEntrega, [](TInfEvento&) {}, {"ID:P20/cOrgaoAutor", "ID:P22/verAplic"}, "2"},
  };
  // Every date-time too long by its offset's text: the event's own date comes first.
  const QString fusoLongo = QStringLiteral("-03:00") + longo(30);
  for (const Caso& c : casos) {
    SCOPED_TRACE(TpEventoToStr(c.tipo).toStdString());
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    // Has to follow Cancelamento(), which sets the offset to -03:00. The long text makes a written
    // date-time 19 + 6 + 30 = 55 characters, and the date-times can then be seen among the alerts.
    lote.TimeZoneConf.TimeZoneStr = fusoLongo;
    e.tpEvento = c.tipo;
    // Three digits for an organ of two, and below a version of 21 characters, so a head that has
    // these fields always reports both. A type whose list lacks one of them does not write it.
    e.detEvento.cOrgaoAutor = 123;
    e.detEvento.tpAutor = taEmpresaDestinataria;
    e.detEvento.verAplic = longo(21);
    c.preenche(e);
    lote.GerarXml();
    QStringList vistos;
    for (const QString& a : lote.ListaDeAlertas)
      if (a.contains(QStringLiteral("Tamanho maior")) && !a.contains(QStringLiteral("descEvento")))
        vistos << a.mid(a.indexOf(QStringLiteral("ID:"))).section(u'(', 0, 0);
    // The event's own date is put in front of each row's list instead of being repeated in every
    // row.
    EXPECT_EQ(vistos, QStringList{QStringLiteral("ID:HP13/dhEvento")} + c.ids)
        << qPrintable(lote.ListaDeAlertas.join(u'\n'));
    // An empty string is not a null pointer, hence the test of the first character.
    if (*c.autor)
      EXPECT_TRUE(lote.XmlEnvio.contains(QStringLiteral("<tpAutor>%1</tpAutor>").arg(QLatin1String(c.autor))))
          << lote.XmlEnvio;
    else
      EXPECT_FALSE(lote.XmlEnvio.contains(QLatin1String("<tpAutor>"))) << lote.XmlEnvio;
  }

  // The lot's and the event's own fields.
  TEventoNFe lote;
  TInfEvento& e = Cancelamento(lote, QStringLiteral("NFe") + Chave())->InfEvento;
  // Sixteen digits, one more than the fifteen a lot number may have.
  lote.idLote = 1234567890123456;
  // The lot's version is also what the event writes as verEvento, so the alert is expected there.
  lote.Versao = QStringLiteral("1.000");
  lote.TimeZoneConf.TimeZoneStr = fusoLongo;
  e.SetcOrgao(123);
  // Twelve digits go out as a CPF, as with the recipient, so HP11 is expected and not the CNPJ's
  // HP10.
  e.CNPJ = QStringLiteral("123456789012");
  e.nSeqEvento = 123;
  lote.GerarXml();
  QStringList vistos;
  for (const QString& a : lote.ListaDeAlertas)
    if (a.contains(QStringLiteral("Tamanho maior"))) vistos << a.mid(a.indexOf(QStringLiteral("ID:"))).section(u'(', 0, 0);
  // The lot's number comes first, then the event's fields in the order of their identifiers. The
  // key is reported because its prefix makes it 47 characters long.
  EXPECT_EQ(vistos, (QStringList{"ID:#1/idLote", "ID:HP08/cOrgao", "ID:HP11/CPF", "ID:HP12/chNFe", "ID:HP13/dhEvento",
                                 "ID:HP15/nSeqEvento", "ID:HP16/verEvento"}))
      << qPrintable(lote.ListaDeAlertas.join(u'\n'));
}

// Every field with a minimum above two characters: one character short of it reports under its own ID, at it
// none does. The date-times fall short by their offset's text.
TEST(EventoEscrita, ClassicValuesAtAndBelowTheirMinimum)
{
  const auto texto = [](int n) { return QString(n, u'1'); };
  // The second argument is subtracted from the minimum: with 0 the text has exactly the allowed
  // length, with 1 it is a character short.
  struct Caso {
    TKitTipoEvento tipo;
    std::function<void(TInfEvento&, int)> preenche; // the second argument: how many characters short
    QStringList ids;
  } casos[] = {
      {teCancelamento,
       [&](TInfEvento& e, int m) {
         // Eleven characters are written as a CPF and accepted in length, while ten are still
         // written as a CPF and reported. No zeros are added on the left here.
         e.CNPJ = texto(11 - m);
         // With m at 0 the key is complete; at 1 it loses its check digit, which spoils the Id
         // too, but that alert does not speak of length and is not collected.
         e.chNFe = Chave().left(44 - m);
         e.detEvento.nProt = texto(15 - m);
       },
       {"ID:HP11/CPF", "ID:HP12/chNFe", "ID:HP20/nProt"}},
      {teCancSubst,
       [&](TInfEvento& e, int m) {
         e.detEvento.nProt = texto(15 - m);
         e.detEvento.xJust = texto(15 - m);
         // At 44 characters the length is right although a row of ones need not be a valid key;
         // validity is not what this test looks at.
         e.detEvento.chNFeRef = texto(44 - m);
       },
       {"ID:HP23/nProt", "ID:HP24/xJust", "ID:HP25/chNFeRef"}},
      {teCCe, [&](TInfEvento& e, int m) { e.detEvento.xCorrecao = texto(15 - m); }, {"ID:HP20/xCorrecao"}},
      {teManifDestDesconhecimento, [&](TInfEvento& e, int m) { e.detEvento.xJust = texto(15 - m); }, {"ID:HP20/xJust"}},
      {teManifDestOperNaoRealizada, [&](TInfEvento& e, int m) { e.detEvento.xJust = texto(15 - m); }, {"ID:HP20/xJust"}},
      {teEPECNFe,
       [&](TInfEvento& e, int m) {
         // The state is needed as well as the document; without it a model 65 event leaves the
         // recipient out and there would be nothing to report.
         e.detEvento.dest.UF = QStringLiteral("SP");
         e.detEvento.dest.idEstrangeiro = texto(5 - m);
       },
       {"ID:HP30/idEstrangeiro"}},
      {teEPECNFe,
       [&](TInfEvento& e, int m) {
         e.detEvento.dest.UF = QStringLiteral("SP");
         e.detEvento.dest.CNPJCPF = texto(11 - m);
       },
       {"ID:HP29/CPF"}},
      {tePedProrrog1, [&](TInfEvento& e, int m) { e.detEvento.nProt = texto(15 - m); }, {"ID:HP20/nProt"}},
      {teCanPedProrrog2,
       [&](TInfEvento& e, int m) {
         // 54 is the length of an event Id, the kind of value this field refers to.
         e.detEvento.idPedidoCancelado = texto(54 - m);
         e.detEvento.nProt = texto(15 - m);
       },
       {"ID:HP20/idPedidoCancelado", "ID:HP21/nProt"}},
      {teComprEntregaNFe,
       [&](TInfEvento& e, int m) {
         // Exactly at their minimum of two in both runs, so these two fields stay silent while the
         // hash and the dates are tested.
         e.detEvento.nDoc = texto(2);
         e.detEvento.xNome = texto(2);
         e.detEvento.hashComprovante = texto(28 - m);
       },
       {"ID:HP23/dhEntrega", "ID:HP28/hashComprovante", "ID:HP29/dhHashComprovante"}},
      {teCancComprEntregaNFe, [&](TInfEvento& e, int m) { e.detEvento.nProtEvento = texto(15 - m); },
       {"ID:HP23/nProtEvento"}},
      {teInsucessoEntregaNFe,
       [&](TInfEvento& e, int m) {
         e.detEvento.UF = QStringLiteral("SP");
         e.detEvento.tpMotivo = tmOutro;
         e.detEvento.xJustMotivo = texto(25 - m);
         // The hash of a failed delivery has a minimum of 20, against the 28 of the proof of
         // delivery above.
         e.detEvento.hashTentativaEntrega = texto(20 - m);
       },
       {"ID:P33/xJustMotivo", "ID:P36/hashTentativaEntrega", "ID:P37/dhHashTentativaEntrega"}},
      {teCancInsucessoEntregaNFe, [&](TInfEvento& e, int m) { e.detEvento.nProtEvento = texto(15 - m); },
       {"ID:HP23/nProtEvento"}},
      {teConcFinanceira,
       [&](TInfEvento& e, int m) {
         auto* p = e.detEvento.detPag.New();
         p->tPag = fpCartaoCredito;
         // Kept at two characters in both runs so that it adds no alert; only the three CNPJ
         // fields lose a character.
         p->xPag = texto(2);
         p->CNPJPag = texto(14 - m);
         p->UFPag = QStringLiteral("SP");
         p->CNPJIF = texto(14 - m);
         p->CNPJReceb = texto(14 - m);
         p->UFReceb = QStringLiteral("SP");
       },
       {"ID:P28/CNPJPag", "ID:P30/CNPJIF", "ID:P28/CNPJReceb"}},
      {teCancConcFinanceira, [&](TInfEvento& e, int m) { e.detEvento.nProtEvento = texto(15 - m); },
       {"ID:P23/nProtEvento"}},
  };
  for (const Caso& c : casos) {
    for (const int curto : {0, 1}) {
      SCOPED_TRACE(TpEventoToStr(c.tipo).toStdString() + (curto ? " short" : " at its minimum"));
      TEventoNFe lote;
      TInfEvento& e = Cancelamento(lote)->InfEvento;
      // The short offset cuts a date-time from 25 characters to 24. It shows only in the fields
      // whose minimum is 25: dhEntrega and the two hash times are in the expected lists, while
      // dhEvento, dhEmi and dhTentativaEntrega are not.
      lote.TimeZoneConf.TimeZoneStr = curto ? QStringLiteral("-03:0") : QStringLiteral("-03:00");
      e.tpEvento = c.tipo;
      e.detEvento.cOrgaoAutor = 35;
      e.detEvento.verAplic = QStringLiteral("1.0");
      c.preenche(e, curto);
      lote.GerarXml();
      QStringList vistos;
      for (const QString& a : lote.ListaDeAlertas.filter(QStringLiteral("Tamanho menor")))
        vistos << a.mid(a.indexOf(QStringLiteral("ID:"))).section(u'(', 0, 0);
      // At the minimum the expected list is empty, so this run also proves that the values common
      // to the rows are not too short.
      EXPECT_EQ(vistos, curto ? c.ids : QStringList()) << qPrintable(lote.ListaDeAlertas.join(u'\n'));
    }
  }
}

// The fields that carry a description report under it, whole.
TEST(EventoEscrita, FieldsReportUnderTheirDescriptions)
{
  const auto longo = [](int n) { return QString(n, u'x'); };
  const Currency grande(1e13);
  const QString chaveNFe = GerarChaveAcesso(35, bv::FromQDate(QDate(2025, 1, 15)), QStringLiteral("11222333000181"),
                                            1, 1, 1, 12345678, 55);
  // The expected texts include what stands in brackets after the field name. A substitute key
  // gives two entries, since its length is reported with the description and its validity without
  // it.
  struct Caso {
    TKitTipoEvento tipo;
    std::function<void(TInfEvento&)> preenche;
    QStringList esperados;
  } casos[] = {
      {teCancSubst, [&](TInfEvento& e) { e.detEvento.chNFeRef = longo(45); },
       {"ID:HP25/chNFeRef(Chave do DFe)", "ID:HP25/chNFeRef()"}},
      {teEPECNFe,
       [&](TInfEvento& e) {
         // With a key of model 55 the third total is written, so its description can be seen as
         // well.
         e.chNFe = chaveNFe;
         e.detEvento.dest.UF = QStringLiteral("SP");
         e.detEvento.dest.CNPJCPF = QStringLiteral("11222333000181");
         e.detEvento.vNF = e.detEvento.vICMS = e.detEvento.vST = grande;
       },
       {"ID:HP32/vNF(Valor Total do DF-e)", "ID:HP33/vICMS(Valor do ICMS)",
        "ID:HP34/vST(Valor TOTAL Icms substituição Tributária)"}},
      {teComprEntregaNFe, [](TInfEvento&) {},
       {"ID:HP23/dhEntrega(Data de emissão)", "ID:HP29/dhHashComprovante(Data de emissão)"}},
      {teConcFinanceira,
       [&](TInfEvento& e) {
         auto* p = e.detEvento.detPag.New();
         // Neither this value nor the brand below has a code, yet the two are not among the
         // expected alerts; the payment form without a code is.
         p->indPag = TpcnIndicadorPagamento(99);
         p->tPag = TpcnFormaPagamento(999);
         p->xPag = longo(61);
         p->vPag = grande;
         p->CNPJPag = longo(15);
         p->UFPag = longo(3);
         p->CNPJIF = longo(15);
         p->tBand = TpcnBandeiraCartao(99);
         p->cAut = longo(129);
         p->CNPJReceb = longo(15);
         p->UFReceb = longo(3);
       },
       {"ID:P23/tPag(Forma de Pagamento)", "ID:P24/xPag(Descrição da forma de Pagamento)",
        "ID:P25/vPag(Valor do Pagamento)", "ID:P26/dPag(Data de pagamento do Documento de Arrecadação)",
        "ID:P28/CNPJPag(CNPJ Transacional do Pagamento)",
        "ID:P29/UFPag(UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido)",
        "ID:P30/CNPJIF(CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente.)",
        "ID:P32/cAut(Número da Autorização)", "ID:P28/CNPJReceb(CNPJ do beneficiário do pagamento)",
        "ID:P29/UFReceb(UF do CNPJ do estabelecimento beneficiário do pagamento.)"}},
  };
  // Cuts an alert at the hyphen with its spaces, so the description in brackets stays:
  // ID:HP32/vNF(Valor Total do DF-e). The other tests cut at the bracket and lose it.
  const auto vistos = [](const TEventoNFe& lote) {
    QStringList r;
    for (const QString& a : lote.ListaDeAlertas)
      if (!a.contains(QStringLiteral("/descEvento"))) r << a.mid(a.indexOf(QStringLiteral("ID:"))).section(QStringLiteral(" - "), 0, 0);
    return r;
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(TpEventoToStr(c.tipo).toStdString());
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = c.tipo;
    e.detEvento.cOrgaoAutor = 35;
    e.detEvento.verAplic = QStringLiteral("PDV1");
    // These are acceptable values for fields that several details share. They keep the list down
    // to the fields a row makes wrong on purpose.
    e.detEvento.nProt = e.detEvento.nProtEvento = QStringLiteral("135250000000001");
    e.detEvento.xJust = QStringLiteral("Justificativa do evento");
    e.detEvento.IE = QStringLiteral("111111111111");
    e.detEvento.nDoc = QStringLiteral("12345678");
    e.detEvento.xNome = QStringLiteral("Fulano");
    e.detEvento.hashComprovante = longo(28);
    // A date-time becomes 26 characters. That is enough for dhEntrega and dhHashComprovante to be
    // reported, but the EPEC row expects nothing for dhEmi, which the test of identifiers reports
    // at 55.
    lote.TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00") + longo(1); // the dates one past their 25
    c.preenche(e);
    lote.GerarXml();
    QStringList achados = vistos(lote);
    // The event's own date depends on the offset in every row, so it is taken out once here.
    achados.removeAll(QStringLiteral("ID:HP13/dhEvento()"));
    EXPECT_EQ(achados, c.esperados) << qPrintable(lote.ListaDeAlertas.join(u'\n'));
  }

  // The lot's own fields.
  TEventoNFe lote;
  // The first 43 characters and two letters make 45, one too many for a key.
  TInfEvento& e = Cancelamento(lote, Chave().left(43) + QStringLiteral("xx"))->InfEvento;
  lote.idLote = 1234567890123456;
  // An environment without a code, so that its description appears in the alert.
  e.tpAmb = TKitTipoAmbiente(99);
  lote.GerarXml();
  const QStringList achados = vistos(lote);
  // Looked for one by one, because the broken key also causes alerts that are not the subject
  // here.
  EXPECT_TRUE(achados.contains(QStringLiteral("ID:#1/idLote(Numero do Lote)"))) << qPrintable(achados.join(u'\n'));
  EXPECT_TRUE(achados.contains(QStringLiteral("ID:HP09/tpAmb(Identificação do Ambiente)"))) << qPrintable(achados.join(u'\n'));
  EXPECT_TRUE(achados.contains(QStringLiteral("ID:HP12/chNFe(Chave do DFe)"))) << qPrintable(achados.join(u'\n'));
}

TEST(EventoEscrita, DateTimesCarryTheOffsetOfTheirSetting)
{
  // A single moment for all rows. What changes is the offset after it, as the clock time is
  // written without conversion.
  const TDateTime dt = bv::FromQDateTime(QDateTime(QDate(2025, 7, 1), QTime(8, 30, 0)));
  TEventoNFe lote;
  // With tzPCN the offset follows the state code and the fixed text is ignored; with tzManual it
  // is the fixed text, stripped of its spaces, and the state is ignored.
  struct {
    TTimeZoneModoDeteccao modo;
    int cUF;
    const char* fixo;
    QString esperado;
  } casos[] = {
      {tzPCN, 12, "", QStringLiteral("2025-07-01T08:30:00-05:00")},  // AC
      {tzPCN, 13, "", QStringLiteral("2025-07-01T08:30:00-04:00")},  // AM
      {tzPCN, 35, "", QStringLiteral("2025-07-01T08:30:00-03:00")},  // SP
      {tzPCN, 91, "", QStringLiteral("2025-07-01T08:30:00-03:00")},  // the national environment counts as DF
      {tzManual, 35, " -02:00 ", QStringLiteral("2025-07-01T08:30:00-02:00")},
  };
  for (const auto& c : casos) {
    // The lot has no events: formatting a date needs nothing but the lot's time zone settings,
    // which are read anew on every call.
    lote.TimeZoneConf.ModoDeteccao = c.modo;
    lote.TimeZoneConf.TimeZoneStr = QString::fromLatin1(c.fixo);
    EXPECT_EQ(lote.DataHoraComFuso(dt, c.cUF), c.esperado) << c.cUF;
  }
  // In the summer time of January 2018 the national organs 90 and 91 take DF's offset, which had it.
  const TDateTime verao = bv::FromQDateTime(QDateTime(QDate(2018, 1, 15), QTime(8, 30, 0)));
  lote.TimeZoneConf.ModoDeteccao = tzPCN;
  // State 29 had no summer time and stays at -03:00, so the row shows that the extra hour belongs
  // to the state and is not given to every state on that date.
  for (const auto& [cUF, fuso] : {std::pair{53, "-02:00"}, {90, "-02:00"}, {91, "-02:00"}, {29, "-03:00"}})
    EXPECT_EQ(lote.DataHoraComFuso(verao, cUF), QStringLiteral("2018-01-15T08:30:00") + QLatin1String(fuso)) << cUF;
  lote.TimeZoneConf.ModoDeteccao = tzSistema;
  // The expected offset is asked of Qt for that very date, not for today, so the test holds on
  // machines whose zone changes during the year.
  const int segundos = QTimeZone::systemTimeZone().offsetFromUtc(bv::ToQDateTime(dt));
  const QString sistema = lote.DataHoraComFuso(dt, 35);
  EXPECT_EQ(sistema.left(19), "2025-07-01T08:30:00");
  // The first 19 characters are the date and time, so the sign is at position 19. An offset of
  // zero is written with a plus.
  EXPECT_EQ(sistema.mid(19, 1), segundos < 0 ? "-" : "+");
  // Hours are at 20 and minutes at 23, past the colon. An offset of -03:30 gives 3 * 3600 + 30 *
  // 60 = 12600, equal to the absolute value of -12600 seconds.
  EXPECT_EQ(sistema.mid(20, 2).toInt() * 3600 + sistema.mid(23, 2).toInt() * 60, std::abs(segundos));

  // By state: the event's organ for dhEvento, the author's organ for the EPEC's issue and the proof of
  // delivery, the detail's state for a failed delivery.
  TEventoNFe porEstado;
  // References into three items of one lot, kept while further items are added.
  TInfEvento& epec = Cancelamento(porEstado)->InfEvento;
  TInfEvento& insucesso = Cancelamento(porEstado)->InfEvento;
  TInfEvento& entrega = Cancelamento(porEstado)->InfEvento;
  // Set once the three events exist, because each call to Cancelamento() puts the lot back to a
  // manual offset.
  porEstado.TimeZoneConf.ModoDeteccao = tzPCN;
  epec.tpEvento = teEPECNFe;
  epec.detEvento.cOrgaoAutor = 13;
  insucesso.tpEvento = teInsucessoEntregaNFe;
  insucesso.detEvento.cOrgaoAutor = 35;
  // The detail's state is AC while the author's organ is 35. The times of a failed delivery must
  // therefore come out at -05:00 and not at -03:00.
  insucesso.detEvento.UF = QStringLiteral("AC");
  entrega.tpEvento = teComprEntregaNFe;
  entrega.detEvento.cOrgaoAutor = 12;
  // All six dates of the three events get the same moment, so a difference in the text can come
  // only from the choice of state.
  for (TInfEvento* e : {&epec, &insucesso, &entrega})
    e->dhEvento = e->detEvento.dhEmi = e->detEvento.dhTentativaEntrega = e->detEvento.dhHashTentativaEntrega =
        e->detEvento.dhEntrega = e->detEvento.dhHashComprovante = dt;
  porEstado.GerarXml();
  const QString& xml = porEstado.XmlEnvio;
  // Three times -03:00: dhEvento follows the organ taken from the key, 35 in each event, whatever
  // organ or state the detail names.
  EXPECT_EQ(xml.count(QLatin1String("<dhEvento>2025-07-01T08:30:00-03:00</dhEvento>")), 3) << xml;
  EXPECT_TRUE(xml.contains(QLatin1String("<dhEmi>2025-07-01T08:30:00-04:00</dhEmi>"))) << xml;
  EXPECT_TRUE(xml.contains(QLatin1String("<dhEntrega>2025-07-01T08:30:00-05:00</dhEntrega>"))) << xml;
  EXPECT_TRUE(xml.contains(QLatin1String("<dhHashComprovante>2025-07-01T08:30:00-05:00</dhHashComprovante>"))) << xml;
  EXPECT_TRUE(xml.contains(QLatin1String("<dhTentativaEntrega>2025-07-01T08:30:00-05:00</dhTentativaEntrega>"))) << xml;
  EXPECT_TRUE(xml.contains(QLatin1String("<dhHashTentativaEntrega>2025-07-01T08:30:00-05:00</dhHashTentativaEntrega>")))
      << xml;
}

// The answer to a lot with two results, one accepted with status 135 and one rejected with 573.
// Both hold the same placeholder for the key, which a single arg() call fills. The lot's own
// version, organ and status differ from the results', so a value taken from the wrong level can be
// noticed.
const char* const kRetorno = R"(<retEnvEvento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00">
<idLote>123456789012345</idLote><tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic><cOrgao>91</cOrgao><cStat>128</cStat>
<xMotivo>Lote de Evento Processado</xMotivo>
<retEvento versao="1.00"><infEvento Id="ID135250000000011"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>
<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento>
<xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2025-01-15T10:05:03-03:00</dhRegEvento>
<nProt>135250000000011</nProt></infEvento></retEvento>
<retEvento versao="1.00"><infEvento Id="ID2"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>573</cStat>
<xMotivo>Rejeição: Duplicidade de evento</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>
<chNFePend>A</chNFePend><chNFePend>B</chNFePend></infEvento></retEvento></retEnvEvento>)";

TEST(EventoLeitura, TheAnswerToALot)
{
  TRetEventoNFe r;
  // Converted from UTF-8 because the reason of the rejection has accents, which are compared
  // later.
  r.XmlRetorno = QString::fromUtf8(kRetorno).arg(Chave());
  r.XML = "<procEventoNFe/>"; // the caller's copy: the reading leaves it
  ASSERT_TRUE(r.LerXml());
  // Fifteen digits do not fit into 32 bits, so the number has to be held in a wider integer.
  EXPECT_EQ(r.idLote, 123456789012345) << "a batch number of fifteen digits";
  EXPECT_EQ(r.cStat, 128);
  EXPECT_EQ(r.tpAmb, taHomologacao);
  EXPECT_EQ(r.versao, "1.00");
  EXPECT_EQ(r.verAplic, "SP_EVENTOS");
  EXPECT_EQ(r.cOrgao, 91) << "the batch's own, not its answers'";
  EXPECT_EQ(r.xMotivo, "Lote de Evento Processado");
  EXPECT_EQ(r.XML, "<procEventoNFe/>");
  ASSERT_EQ(r.retEvento.Count(), 2);
  const TRetInfEvento& a = r.retEvento.Items(0)->RetInfEvento;
  const TRetInfEvento& b = r.retEvento.Items(1)->RetInfEvento;
  EXPECT_EQ(a.cStat, 135);
  EXPECT_EQ(a.nProt, "135250000000011");
  EXPECT_EQ(a.tpEvento, teCancelamento);
  EXPECT_EQ(bv::ToQDateTime(a.dhRegEvento), QDateTime(QDate(2025, 1, 15), QTime(10, 5, 3)));
  EXPECT_EQ(b.xMotivo, "Rejeição: Duplicidade de evento");
  // Each result keeps its own piece of the answer, from its opening infEvento tag to the closing
  // one. The copy of the first must not run on into the second, which the search for ID2 checks.
  EXPECT_TRUE(QString::fromUtf8(a.XML).startsWith(QLatin1String("<infEvento")));
  EXPECT_TRUE(QString::fromUtf8(a.XML).endsWith(QLatin1String("</infEvento>")));
  EXPECT_FALSE(QString::fromUtf8(a.XML).contains(QLatin1String("ID2")));
  // The rejection's copy is its infEvento as sent, accents included.
  const QString enviado = r.XmlRetorno;
  // The expected piece is cut from the text that was read. The 12 added to the end is the length
  // of the closing infEvento tag, which belongs to the copy.
  const qsizetype inicio = enviado.indexOf(QLatin1String("<infEvento Id=\"ID2\""));
  const qsizetype fim = enviado.indexOf(QLatin1String("</infEvento>"), inicio) + 12;
  EXPECT_EQ(QString::fromUtf8(b.XML), enviado.mid(inicio, fim - inicio));
  // Pending keys are listed for the rejected event only, so the empty list of the other shows that
  // they are not shared between results.
  EXPECT_EQ(a.chNFePend.Count(), 0);
  ASSERT_EQ(b.chNFePend.Count(), 2);
  EXPECT_EQ(b.chNFePend.Items(1)->ChavePend, "B");

  // The list is not emptied before a reading: two results become four. Use a new object, or clear
  // the list, when the answers must not pile up.
  ASSERT_TRUE(r.LerXml()); // reading adds
  EXPECT_EQ(r.retEvento.Count(), 4);

  TRetEventoNFe semAmbiente;
  // The replaced text includes the whole short verAplic element, so it hits both results but not
  // the lot, whose application is SP_EVENTOS. The lot's environment stays and the reading gets as
  // far as the results.
  semAmbiente.XmlRetorno = QString::fromUtf8(kRetorno).arg(Chave()).replace(QLatin1String("<tpAmb>2</tpAmb><verAplic>SP</verAplic>"),
                                                                             QLatin1String("<verAplic>SP</verAplic>"));
  EXPECT_FALSE(semAmbiente.LerXml());
  // The reading stops at the first result without an environment. That result has already been
  // added, and the second is not reached.
  ASSERT_EQ(semAmbiente.retEvento.Count(), 1);
  EXPECT_EQ(semAmbiente.retEvento.Items(0)->RetInfEvento.Id, "ID135250000000011");
  // Nothing after the environment: the item holds its answer's text and Id only.
  const TRetInfEvento& parcial = semAmbiente.retEvento.Items(0)->RetInfEvento;
  EXPECT_EQ(parcial.verAplic + parcial.xMotivo + parcial.chNFe + parcial.nProt, QString());
  // The text does contain an organ, a status and a sequence. They are zero because they are read
  // after the environment.
  EXPECT_EQ(QList<int>({parcial.cOrgao, parcial.cStat, parcial.nSeqEvento}), QList<int>({0, 0, 0}));
  // The item keeps the copy of its answer taken before the environment failed.
  EXPECT_TRUE(QString::fromUtf8(semAmbiente.retEvento.Items(0)->RetInfEvento.XML)
                  .startsWith(QLatin1String("<infEvento Id=\"ID135250000000011\"")));

  // An empty text, an element that is not closed and a text with a document type definition all
  // make LerXml() return false; none throws.
  for (const char* ruim : {"", "<retEnvEvento>", "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><evento>&e;</evento>"}) {
    TRetEventoNFe x;
    x.XmlRetorno = QString::fromLatin1(ruim);
    EXPECT_FALSE(x.LerXml()) << ruim;
  }
}

// An answer without its infEvento adds no item; a root of another name reads nothing and is no failure.
TEST(EventoLeitura, AnswersWithoutAnEventAndOtherRoots)
{
  // The first of the two retEvento elements is empty. It must neither add an item nor stop the
  // reading, so the only item is the second one's.
  TRetEventoNFe r;
  r.XmlRetorno = QStringLiteral(
      "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>9</idLote><cStat>128</cStat>"
      "<retEvento versao=\"1.00\"></retEvento>"
      "<retEvento versao=\"1.00\"><infEvento Id=\"ID3\"><tpAmb>2</tpAmb><cStat>135</cStat></infEvento></retEvento>"
      "</retEnvEvento>");
  ASSERT_TRUE(r.LerXml());
  ASSERT_EQ(r.retEvento.Count(), 1);
  EXPECT_EQ(r.retEvento.Items(0)->RetInfEvento.Id, "ID3");
  EXPECT_EQ(r.retEvento.Items(0)->RetInfEvento.cStat, 135);

  TRetEventoNFe outra;
  // The elements inside have names the reader knows, which makes sure that the root alone decides.
  // The true result means no failure, not that something was read; callers have to look at the
  // fields to know.
  outra.XmlRetorno = QStringLiteral("<retConsSitNFe versao=\"4.00\"><cStat>100</cStat><idLote>5</idLote>"
                                    "<retEvento><infEvento><tpAmb>2</tpAmb></infEvento></retEvento></retConsSitNFe>");
  EXPECT_TRUE(outra.LerXml());
  EXPECT_EQ(outra.cStat, 0);
  EXPECT_EQ(outra.idLote, 0);
  EXPECT_EQ(outra.versao, QString());
  EXPECT_EQ(outra.retEvento.Count(), 0);
}

// A signed-event text of type 211120 with the detail's codes given, and two consumption items.
QString EventoConsumo(const char* tpAutor, const char* tpNF, const char* tpAutorizacao)
{
  // The codes are parameters so that each can be given a value outside its table. Of the two
  // items, the first is complete and the second has a single tax value, which shows what missing
  // groups leave behind.
  return QStringLiteral("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID2111201\">"
                        "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%1</chNFe>"
                        "<dhEvento>2025-01-15T10:05:00-03:00</dhEvento><tpEvento>211120</tpEvento><nSeqEvento>1</nSeqEvento>"
                        "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Consumo</descEvento>"
                        "<cOrgaoAutor>35</cOrgaoAutor><tpAutor>%2</tpAutor><verAplic>1.0</verAplic><tpNF>%3</tpNF>"
                        "<tpAutorizacao>%4</tpAutorizacao>"
                        "<gConsumo nItem=\"5\"><vIBS>1.50</vIBS><vCBS>0.25</vCBS><gControleEstoque><qConsumo>2.0000</qConsumo>"
                        "<uConsumo>UN</uConsumo></gControleEstoque><DFeReferenciado><chaveAcesso>K</chaveAcesso><nItem>3</nItem>"
                        "</DFeReferenciado></gConsumo><gConsumo nItem=\"7\"><vIBS>2.00</vIBS></gConsumo>"
                        "</detEvento></infEvento></evento>")
      .arg(Chave(), QLatin1String(tpAutor), QLatin1String(tpNF), QLatin1String(tpAutorizacao));
}

// An unknown author or authorisation code is read on; an unknown kind of document ends the reading.
TEST(EventoLeitura, DetailCodesThatEndTheReadingAndThoseThatDoNot)
{
  // lido is the expected result of LerXml(). Each row but the first changes one code to an unknown
  // value.
  struct Caso {
    const char* tpAutor;
    const char* tpNF;
    const char* tpAutorizacao;
    bool lido;
  };
  for (const Caso& c : {Caso{"1", "1", "1", true}, Caso{"4", "1", "1", true}, Caso{"1", "1", "7", true},
                        Caso{"1", "7", "1", false}}) {
    // A new reader for every row, since lists grow from one reading to the next.
    TRetEventoNFe r;
    r.XmlRetorno = EventoConsumo(c.tpAutor, c.tpNF, c.tpAutorizacao);
    EXPECT_EQ(r.LerXml(), c.lido) << c.tpAutor << c.tpNF << c.tpAutorizacao;
    const TDetEvento& d = r.InfEvento.detEvento;
    // Checked in the failing row too: the version is read before the kind of document, so it is
    // there even when the reading ends early.
    EXPECT_EQ(d.verAplic, "1.0");
    if (!c.lido) {
      // The consumption items come after the rejected code, so none has been read. The checks
      // below would fail on the missing items, hence the continue.
      EXPECT_EQ(d.gConsumo.Count(), 0);
      continue;
    }
    EXPECT_EQ(d.tpNF, tnSaida);
    ASSERT_EQ(d.gConsumo.Count(), 2);
    // Numbered 1 and 2 by position although the text says 5 and 7.
    EXPECT_EQ(d.gConsumo.Items(0)->nItem, 1);
    EXPECT_EQ(d.gConsumo.Items(1)->nItem, 2);
    EXPECT_DOUBLE_EQ(d.gConsumo.Items(0)->vCBS, 0.25);
    EXPECT_DOUBLE_EQ(d.gConsumo.Items(0)->gControleEstoque.qConsumo, 2);
    EXPECT_EQ(d.gConsumo.Items(0)->gControleEstoque.uConsumo, "UN");
    EXPECT_EQ(d.gConsumo.Items(0)->DFeReferenciado.nItem, 3);
    EXPECT_EQ(d.gConsumo.Items(0)->DFeReferenciado.chaveAcesso, "K");
    // The second item has no stock-control group. Its unit stays empty and does not take over the
    // UN of the item before it.
    EXPECT_EQ(d.gConsumo.Items(1)->gControleEstoque.uConsumo, "");
  }
}

// A signed-event text of one type, its detail's elements and what follows its infEvento.
QString Evento(const char* tpEvento, const QString& detalhe, const QString& depois = {})
{
  // detalhe goes to the end of detEvento and depois behind infEvento, where a signature belongs.
  // The four-argument form of arg() fills the places in one pass, so a percent sign in an inserted
  // text is not taken for another place. The fixed description X lets a test see that the detail
  // was read.
  return QStringLiteral("<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento Id=\"ID1\">"
                        "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%1</chNFe>"
                        "<dhEvento>2025-01-15T10:05:00-03:00</dhEvento><tpEvento>%2</tpEvento><nSeqEvento>1</nSeqEvento>"
                        "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>X</descEvento>%3</detEvento>"
                        "</infEvento>%4</evento>")
      .arg(Chave(), QLatin1String(tpEvento), detalhe, depois);
}

// Every root the reader knows, and each code its conversion rejects: such a code ends the reading.
TEST(EventoLeitura, RootsSignatureAndRejectedCodes)
{
  // The place left open is for the KeyInfo group, so that a signature can be made with, without or
  // with an empty one.
  const QString assinatura = QStringLiteral(
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#ID1\">"
      "<DigestValue>DV</DigestValue></Reference></SignedInfo><SignatureValue>SV</SignatureValue>%1</Signature>");
  // This is the certificate group of the signature, not an access key as in the other tests.
  const QString chave = QStringLiteral("<KeyInfo><X509Data><X509Certificate>CERT</X509Certificate></X509Data></KeyInfo>");
  // The base value comes before the open place, so a failure at the credit code leaves something
  // to check in the item.
  const QString gCredPres = QStringLiteral("<gCredPresOper nItem=\"1\"><vBCCredPres>10.00</vBCCredPres>%1</gCredPresOper>");
  // The open place is in front of the payment form and takes the payment indicator, or nothing.
  const QString detPag = QStringLiteral("<detPag>%1<tPag>03</tPag><vPag>5.00</vPag></detPag>");
  // confere looks at the fields after the reading and may be empty. Several failing rows have one:
  // what was read before the failure stays in the object, and the rows fix how much that is.
  struct Caso {
    const char* nome;
    QString texto;
    bool lido;
    std::function<void(const TRetEventoNFe&)> confere;
  } casos[] = {
      {"211128 accepted", Evento("211128", QStringLiteral("<indAceitacao>1</indAceitacao>")), true,
       [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.detEvento.indAceitacao, iaAceite); }},
      {"211128 without indAceitacao", Evento("211128", QString()), false, {}},
      {"212110 with indAceitacao 2", Evento("212110", QStringLiteral("<indAceitacao>2</indAceitacao>")), false, {}},
      {"212110 accepted", Evento("212110", QStringLiteral("<indAceitacao>1</indAceitacao>")), true,
       [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.detEvento.indAceitacao, iaAceite); }},
      {"212120 accepted", Evento("212120", QStringLiteral("<indAceitacao>1</indAceitacao>")), true,
       [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.detEvento.indAceitacao, iaAceite); }},
      {"212120 without indAceitacao", Evento("212120", QString()), false, {}},
      {"211110 code 05", Evento("211110", gCredPres.arg(QStringLiteral("<cCredPres>05</cCredPres>"))), true,
       [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.detEvento.gCredPres.Items(0)->cCredPres, cp05); }},
      {"211110 without cCredPres", Evento("211110", gCredPres.arg(QString())), true,
       [](const TRetEventoNFe& r) {
         ASSERT_EQ(r.InfEvento.detEvento.gCredPres.Count(), 1);
         // A missing credit code is no error, unlike an unknown one: the item keeps the value it
         // starts with.
         EXPECT_EQ(r.InfEvento.detEvento.gCredPres.Items(0)->cCredPres, cpNenhum);
         EXPECT_DOUBLE_EQ(r.InfEvento.detEvento.gCredPres.Items(0)->vBCCredPres, 10);
       }},
      // The item is appended first: it stays with what was read before the rejected code.
      {"211110 code 99", Evento("211110", gCredPres.arg(QStringLiteral("<cCredPres>99</cCredPres>"))), false,
       [](const TRetEventoNFe& r) {
         // Compare the rejected indPag further down, which leaves its payment in the list in the
         // same way.
         ASSERT_EQ(r.InfEvento.detEvento.gCredPres.Count(), 1);
         EXPECT_DOUBLE_EQ(r.InfEvento.detEvento.gCredPres.Items(0)->vBCCredPres, 10);
       }},
      {"110750 indPag 1", Evento("110750", detPag.arg(QStringLiteral("<indPag>1</indPag>"))), true,
       [](const TRetEventoNFe& r) {
         ASSERT_EQ(r.InfEvento.detEvento.detPag.Count(), 1);
         // The indicator 1 is a value other than the default of a new payment, so it must come
         // from the text.
         EXPECT_EQ(r.InfEvento.detEvento.detPag.Items(0)->indPag, ipPrazo);
         EXPECT_EQ(r.InfEvento.detEvento.detPag.Items(0)->vPag, Currency(5));
       }},
      // A card brand or an authorisation left out is not read: the model keeps its own values.
      {"110750 without tBand and tpAutorizacao", Evento("110750", detPag.arg(QStringLiteral("<indPag>1</indPag>"))),
       true,
       [](const TRetEventoNFe& r) {
         // The credit card payment has no brand in the text. The checks name the starting values
         // of the model, so they would change together with it.
         ASSERT_EQ(r.InfEvento.detEvento.detPag.Count(), 1);
         EXPECT_EQ(r.InfEvento.detEvento.detPag.Items(0)->tBand, bcVisa);
         EXPECT_EQ(r.InfEvento.detEvento.tpAutorizacao, taNaoPermite);
       }},
      {"110750 without indPag", Evento("110750", detPag.arg(QString())), true,
       [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.detEvento.detPag.Items(0)->indPag, ipNenhum); }},
      {"110750 indPag 7", Evento("110750", detPag.arg(QStringLiteral("<indPag>7</indPag>"))), false,
       [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.detEvento.detPag.Count(), 1); }},
      {"an author by CPF",
       Evento("110111", QString())
           .replace(QStringLiteral("<CNPJ>11222333000181</CNPJ>"), QStringLiteral("<CPF>12345678909</CPF>")),
       true, [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.CNPJ, "12345678909"); }},
      {"signed event", Evento("110111", QString(), assinatura.arg(chave)), true,
       [](const TRetEventoNFe& r) {
         // Four values from four levels of the signature. The rows that follow take one group away
         // at a time and expect the reading to fail, so a signature that is present has to be
         // complete.
         EXPECT_EQ(r.signature.URI, "#ID1");
         EXPECT_EQ(r.signature.DigestValue, "DV");
         EXPECT_EQ(r.signature.SignatureValue, "SV");
         EXPECT_EQ(r.signature.X509Certificate, "CERT");
       }},
      {"signature without KeyInfo", Evento("110111", QString(), assinatura.arg(QString())), false,
       [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.tpEvento, teCancelamento); }},
      {"signature without X509Data", Evento("110111", QString(), assinatura.arg(QStringLiteral("<KeyInfo></KeyInfo>"))),
       false, {}},
      {"signature without Reference",
       Evento("110111", QString(),
              assinatura.arg(chave).replace(QStringLiteral("<Reference URI=\"#ID1\"><DigestValue>DV</DigestValue></Reference>"),
                                            QString())),
       false, {}},
      {"signature without SignedInfo",
       Evento("110111", QString(),
              assinatura.arg(chave).replace(QStringLiteral("<SignedInfo><Reference URI=\"#ID1\"><DigestValue>DV</DigestValue>"
                                                           "</Reference></SignedInfo>"),
                                            QString())),
       false, {}},
      {"NFeDFe", QStringLiteral("<NFeDFe versao=\"4.00\"><procEventoNFe versao=\"1.00\"><procEventoNFe versao=\"1.00\">") +
                     Evento("110111", QStringLiteral("<nProt>135250000000001</nProt>")) +
                     QStringLiteral("</procEventoNFe></procEventoNFe></NFeDFe>"),
       true,
       [](const TRetEventoNFe& r) {
         // Three versions are read one over the other, from the inside outwards; the outermost is
         // the one that remains.
         EXPECT_EQ(r.versao, "4.00"); // the root's, read last
         EXPECT_EQ(r.InfEvento.detEvento.nProt, "135250000000001");
         // The wrapped text has an event but no answer to it, so no result is added.
         EXPECT_EQ(r.retEvento.Count(), 0);
       }},
      {"NFeDFe without its inner procEventoNFe",
       QStringLiteral("<NFeDFe versao=\"4.00\"><procEventoNFe versao=\"1.00\">") + Evento("110111", QString()) +
           QStringLiteral("</procEventoNFe></NFeDFe>"),
       false, {}},
      {"envEvento without evento", QStringLiteral("<envEvento versao=\"1.00\"><idLote>1</idLote></envEvento>"), false, {}},
      // A batch gives its number and its first event.
      {"envEvento of two events",
       QStringLiteral("<envEvento versao=\"1.00\"><idLote>42</idLote>") + Evento("110111", QString()) +
           Evento("110110", QString()).replace(QStringLiteral("ID1"), QStringLiteral("ID2")) + QStringLiteral("</envEvento>"),
       true,
       [](const TRetEventoNFe& r) {
         // The second event has another Id and another type, 110110, so the checks would notice if
         // it had overwritten the first.
         EXPECT_EQ(r.idLote, 42);
         EXPECT_EQ(r.versao, "1.00");
         EXPECT_EQ(r.InfEvento.id, "ID1");
         EXPECT_EQ(r.InfEvento.tpEvento, teCancelamento);
         EXPECT_EQ(r.retEvento.Count(), 0);
       }},
      // A wrapped event that fails keeps the version of the processed event inside.
      {"NFeDFe whose event has no environment",
       QStringLiteral("<NFeDFe versao=\"4.00\"><procEventoNFe versao=\"1.00\"><procEventoNFe versao=\"1.10\">") +
           Evento("110111", QString()).remove(QStringLiteral("<tpAmb>2</tpAmb>")) +
           QStringLiteral("</procEventoNFe></procEventoNFe></NFeDFe>"),
       false, [](const TRetEventoNFe& r) { EXPECT_EQ(r.versao, "1.10"); }},
      {"procEventoNFe without evento",
       QStringLiteral("<procEventoNFe versao=\"1.00\"><retEvento versao=\"1.00\"></retEvento></procEventoNFe>"), false,
       [](const TRetEventoNFe& r) { EXPECT_EQ(r.versao, "1.00"); }},
      // An event without its infEvento is passed over: the answers after it are still read.
      {"procEventoNFe whose evento has no infEvento",
       QStringLiteral("<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"></evento><retEvento versao=\"1.00\">"
                      "<infEvento Id=\"ID9\"><tpAmb>2</tpAmb><cStat>135</cStat></infEvento></retEvento></procEventoNFe>"),
       true,
       [](const TRetEventoNFe& r) {
         // The event has no data at all, yet the status 135 of the answer behind it is found.
         EXPECT_TRUE(r.InfEvento.id.isEmpty());
         ASSERT_EQ(r.retEvento.Count(), 1);
         EXPECT_EQ(r.retEvento.Items(0)->RetInfEvento.cStat, 135);
       }},
      {"evento without infEvento", QStringLiteral("<evento versao=\"1.00\"></evento>"), true,
       [](const TRetEventoNFe& r) { EXPECT_EQ(r.InfEvento.tpEvento, teNaoMapeado); }},
      {"NFeDFe without its procEventoNFe", QStringLiteral("<NFeDFe versao=\"4.00\"></NFeDFe>"), false, {}},
      // The event's environment is converted even when absent: without it the reading ends.
      {"event without its environment", Evento("110111", QString()).remove(QStringLiteral("<tpAmb>2</tpAmb>")), false,
       [](const TRetEventoNFe& r) {
         EXPECT_EQ(r.InfEvento.id, "ID1");
         // The organ comes from the text here; the key, from which it could also be derived, is
         // still empty.
         EXPECT_EQ(r.InfEvento.cOrgao(), 35) << "read before the environment";
         EXPECT_EQ(r.InfEvento.CNPJ + r.InfEvento.chNFe, QString()) << "read after it";
       }},
      // The lot's environment is read only when given, but a code outside its table ends the reading there.
      {"lot answer with an unknown environment",
       QStringLiteral("<retEnvEvento versao=\"1.00\"><idLote>7</idLote><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
                      "<tpAmb>3</tpAmb><cStat>128</cStat>"
                      "<retEvento versao=\"1.00\"><infEvento Id=\"ID9\"><tpAmb>2</tpAmb></infEvento></retEvento>"
                      "</retEnvEvento>"),
       false,
       [](const TRetEventoNFe& r) {
         // The reader follows its own order, not the text's: version and organ stand before the
         // environment in this text and are still unread when it fails, while the lot number has
         // been read.
         EXPECT_EQ(r.idLote, 7);
         EXPECT_EQ(r.cStat, 0);
         EXPECT_EQ(r.verAplic, QString()) << "read after the environment";
         EXPECT_EQ(r.cOrgao, 0);
         EXPECT_EQ(r.retEvento.Count(), 0);
       }},
      // An answer of an event type the table does not know is read as unmapped.
      {"answer of an unknown event type",
       QStringLiteral("<retEnvEvento versao=\"1.00\"><cStat>128</cStat><retEvento versao=\"1.00\"><infEvento Id=\"ID9\">"
                      "<tpAmb>2</tpAmb><cStat>135</cStat><tpEvento>999999</tpEvento></infEvento></retEvento></retEnvEvento>"),
       true,
       [](const TRetEventoNFe& r) {
         ASSERT_EQ(r.retEvento.Count(), 1);
         // The unknown code does not stop the reading, so the status of the answer remains
         // available.
         EXPECT_EQ(r.retEvento.Items(0)->RetInfEvento.tpEvento, teNaoMapeado);
         EXPECT_EQ(r.retEvento.Items(0)->RetInfEvento.cStat, 135);
       }},
  };
  for (const Caso& c : casos) {
    // Each text gets its own reader, so the values left by a failed reading cannot come from an
    // earlier row.
    TRetEventoNFe r;
    r.XmlRetorno = c.texto;
    EXPECT_EQ(r.LerXml(), c.lido) << c.nome;
    // An empty std::function would throw when called, so rows without further checks are skipped
    // here.
    if (c.confere) c.confere(r);
  }
}

// What each event type reads of its detail beyond the classic fields, and the classic fields every type reads.
TEST(EventoLeitura, DetailsByEventType)
{
  // Wraps the fields of a stock control, which have different names in each list, into the group
  // they share.
  const QString estoque = QStringLiteral("<gControleEstoque>%1</gControleEstoque>");
  // Every row here must be read successfully; the rows differ in which fields the event type picks
  // up and which it passes over.
  struct Caso {
    const char* nome;
    QString texto;
    std::function<void(const TDetEvento&)> confere;
  } casos[] = {
      {"110112 reads the substitute's key",
       Evento("110112", QStringLiteral("<nProt>135250000000001</nProt><chNFeRef>K2</chNFeRef>")),
       [](const TDetEvento& d) {
         // The same element is given to a plain cancellation in the next row and must be ignored
         // there, so the type decides and not the presence of the element.
         EXPECT_EQ(d.chNFeRef, "K2");
         EXPECT_EQ(d.nProt, "135250000000001");
       }},
      {"110111 leaves the substitute's key", Evento("110111", QStringLiteral("<chNFeRef>K2</chNFeRef>")),
       [](const TDetEvento& d) { EXPECT_EQ(d.chNFeRef, ""); }},
      {"110111 leaves the fields other types read of their own",
       Evento("110111", QStringLiteral("<tpEventoAut>211120</tpEventoAut><indAceitacao>1</indAceitacao>"
                                       "<dPrevEntrega>2025-02-01</dPrevEntrega><gConsumo nItem=\"1\"><vIBS>1.00</vIBS></gConsumo>")),
       [](const TDetEvento& d) {
         // The four values are those of a new detail. The elements in the text belong to other
         // types and are skipped without an error.
         EXPECT_EQ(d.tpEventoAut, "");
         EXPECT_EQ(d.indAceitacao, iaNaoAceite);
         EXPECT_EQ(double(d.dPrevEntrega), 0);
         EXPECT_EQ(d.gConsumo.Count(), 0);
       }},
      {"110001 reads the event it cancels",
       Evento("110001", QStringLiteral("<tpEventoAut>211120</tpEventoAut><nProtEvento>135250000000099</nProtEvento>")),
       [](const TDetEvento& d) {
         EXPECT_EQ(d.tpEventoAut, "211120");
         EXPECT_EQ(d.nProtEvento, "135250000000099");
       }},
      {"112150 reads the new delivery date", Evento("112150", QStringLiteral("<dPrevEntrega>2025-02-01</dPrevEntrega>")),
       [](const TDetEvento& d) { EXPECT_EQ(bv::ToQDateTime(d.dPrevEntrega).date(), QDate(2025, 2, 1)); }},
      {"112120 reads gConsumo as the free-zone list",
       Evento("112120", QStringLiteral("<gConsumo nItem=\"9\"><vIBS>1.10</vIBS><vCBS>0.20</vCBS>") +
                            estoque.arg(QStringLiteral("<qtde>1.5000</qtde><unidade>KG</unidade>")) +
                            QStringLiteral("</gConsumo><gConsumo nItem=\"4\"><vIBS>3.00</vIBS></gConsumo>")),
       [](const TDetEvento& d) {
         // One element name, two lists: for 112120 the items go to gConsumoZFM, and the list of
         // 211120 has to stay empty. The second item has no stock control, so its unit is empty.
         EXPECT_EQ(d.gConsumo.Count(), 0);
         ASSERT_EQ(d.gConsumoZFM.Count(), 2);
         EXPECT_EQ(d.gConsumoZFM.Items(0)->nItem, 1);
         EXPECT_EQ(d.gConsumoZFM.Items(1)->nItem, 2);
         EXPECT_DOUBLE_EQ(d.gConsumoZFM.Items(0)->vCBS, 0.2);
         EXPECT_DOUBLE_EQ(d.gConsumoZFM.Items(0)->gControleEstoque.qtde, 1.5);
         EXPECT_EQ(d.gConsumoZFM.Items(0)->gControleEstoque.unidade, "KG");
         EXPECT_DOUBLE_EQ(d.gConsumoZFM.Items(1)->vIBS, 3);
         EXPECT_EQ(d.gConsumoZFM.Items(1)->gControleEstoque.unidade, "");
       }},
      {"112130 reads gPerecimento as the supplier's list",
       Evento("112130", QStringLiteral("<gPerecimento nItem=\"3\"><vIBS>1.00</vIBS><vCBS>2.00</vCBS>") +
                            estoque.arg(QStringLiteral("<qPerecimento>4.0000</qPerecimento><uPerecimento>CX</uPerecimento>"
                                                       "<vIBS>0.50</vIBS><vCBS>0.25</vCBS>")) +
                            QStringLiteral("</gPerecimento>")),
       [](const TDetEvento& d) {
         // The supplier's and the buyer's losses share the element gPerecimento. For 112130 it
         // fills the supplier's list, whose stock control also has the two taxes, so the inner 0.5
         // and 0.25 must not end up in the item's own 1 and 2.
         EXPECT_EQ(d.gPerecimento.Count(), 0);
         ASSERT_EQ(d.gPerecimentoForn.Count(), 1);
         const auto& i = *d.gPerecimentoForn.Items(0);
         EXPECT_EQ(i.nItem, 1);
         EXPECT_DOUBLE_EQ(i.vCBS, 2);
         EXPECT_DOUBLE_EQ(i.gControleEstoque.qPerecimento, 4);
         EXPECT_EQ(i.gControleEstoque.uPerecimento, "CX");
         EXPECT_DOUBLE_EQ(i.gControleEstoque.vIBS, 0.5);
         EXPECT_DOUBLE_EQ(i.gControleEstoque.vCBS, 0.25);
       }},
      {"211124 reads gPerecimento as the buyer's list",
       Evento("211124", QStringLiteral("<gPerecimento nItem=\"3\"><vIBS>1.00</vIBS>") +
                            estoque.arg(QStringLiteral("<qPerecimento>4.0000</qPerecimento><uPerecimento>CX</uPerecimento>")) +
                            QStringLiteral("</gPerecimento>")),
       [](const TDetEvento& d) {
         // The same element under 211124 goes to the buyer's list instead, and the supplier's
         // stays empty.
         EXPECT_EQ(d.gPerecimentoForn.Count(), 0);
         ASSERT_EQ(d.gPerecimento.Count(), 1);
         EXPECT_EQ(d.gPerecimento.Items(0)->nItem, 1);
         EXPECT_DOUBLE_EQ(d.gPerecimento.Items(0)->vIBS, 1);
         EXPECT_DOUBLE_EQ(d.gPerecimento.Items(0)->gControleEstoque.qPerecimento, 4);
         EXPECT_EQ(d.gPerecimento.Items(0)->gControleEstoque.uPerecimento, "CX");
       }},
      {"112140 reads the items not supplied",
       Evento("112140", QStringLiteral("<gItemNaoFornecido nItem=\"2\"><vIBS>1.00</vIBS><vCBS>0.10</vCBS>") +
                            estoque.arg(QStringLiteral("<qNaoFornecida>2.0000</qNaoFornecida><uNaoFornecida>UN</uNaoFornecida>")) +
                            QStringLiteral("</gItemNaoFornecido>")),
       [](const TDetEvento& d) {
         ASSERT_EQ(d.gItemNaoFornecido.Count(), 1);
         // The attribute says 2 and the item is number 1, by its position, as in the other lists.
         EXPECT_EQ(d.gItemNaoFornecido.Items(0)->nItem, 1);
         EXPECT_DOUBLE_EQ(d.gItemNaoFornecido.Items(0)->vCBS, 0.1);
         EXPECT_DOUBLE_EQ(d.gItemNaoFornecido.Items(0)->gControleEstoque.qNaoFornecida, 2);
         EXPECT_EQ(d.gItemNaoFornecido.Items(0)->gControleEstoque.uNaoFornecida, "UN");
       }},
      {"211130 reads the fixed assets",
       Evento("211130", QStringLiteral("<gImobilizacao nItem=\"2\"><vIBS>1.00</vIBS><vCBS>0.10</vCBS>") +
                            estoque.arg(QStringLiteral("<qImobilizado>3.0000</qImobilizado><uImobilizado>UN</uImobilizado>")) +
                            QStringLiteral("</gImobilizacao>")),
       [](const TDetEvento& d) {
         ASSERT_EQ(d.gImobilizacao.Count(), 1);
         EXPECT_EQ(d.gImobilizacao.Items(0)->nItem, 1);
         EXPECT_DOUBLE_EQ(d.gImobilizacao.Items(0)->vIBS, 1);
         // Four decimals in the text, read as a number, so 3.0000 equals 3.
         EXPECT_DOUBLE_EQ(d.gImobilizacao.Items(0)->gControleEstoque.qImobilizado, 3);
         EXPECT_EQ(d.gImobilizacao.Items(0)->gControleEstoque.uImobilizado, "UN");
       }},
      {"211140 reads the fuel consumed",
       Evento("211140", QStringLiteral("<gConsumoComb nItem=\"2\"><vIBS>1.00</vIBS><vCBS>0.10</vCBS>") +
                            estoque.arg(QStringLiteral("<qComb>40.0000</qComb><uComb>L</uComb>")) +
                            QStringLiteral("</gConsumoComb>")),
       [](const TDetEvento& d) {
         ASSERT_EQ(d.gConsumoComb.Count(), 1);
         EXPECT_EQ(d.gConsumoComb.Items(0)->nItem, 1);
         EXPECT_DOUBLE_EQ(d.gConsumoComb.Items(0)->vCBS, 0.1);
         EXPECT_DOUBLE_EQ(d.gConsumoComb.Items(0)->gControleEstoque.qComb, 40);
         // The unit is a free text of the item and differs from those in the other rows.
         EXPECT_EQ(d.gConsumoComb.Items(0)->gControleEstoque.uComb, "L");
       }},
      {"211150 reads the credits",
       Evento("211150", QStringLiteral("<gCredito nItem=\"4\"><vCredIBS>1.25</vCredIBS><vCredCBS>0.75</vCredCBS></gCredito>")),
       [](const TDetEvento& d) {
         ASSERT_EQ(d.gCredito.Count(), 1);
         EXPECT_EQ(d.gCredito.Items(0)->nItem, 1);
         // Both values have exact binary forms, and the attribute 4 is again replaced by the
         // position.
         EXPECT_DOUBLE_EQ(d.gCredito.Items(0)->vCredIBS, 1.25);
         EXPECT_DOUBLE_EQ(d.gCredito.Items(0)->vCredCBS, 0.75);
       }},
      {"211110 reads each credit with its two sub-groups",
       Evento("211110", QStringLiteral("<gCredPresOper nItem=\"3\"><vBCCredPres>10.00</vBCCredPres><cCredPres>05</cCredPres>"
                                       "<gIBSCredPres><pCredPres>2.00</pCredPres><vCredPres>3.00</vCredPres></gIBSCredPres>"
                                       "<gCBSCredPres><pCredPres>4.00</pCredPres><vCredPres>5.00</vCredPres></gCBSCredPres>"
                                       "</gCredPresOper><gCredPresOper nItem=\"8\"><vBCCredPres>1.00</vBCCredPres>"
                                       "</gCredPresOper>")),
       [](const TDetEvento& d) {
         ASSERT_EQ(d.gCredPres.Count(), 2);
         const auto* a = d.gCredPres.Items(0);
         EXPECT_EQ(a->nItem, 1);
         EXPECT_EQ(a->cCredPres, cp05);
         // The list comparison needs exact equality, which whole numbers allow. The five values
         // differ, so the two sub-groups cannot be mistaken for each other.
         EXPECT_EQ(QList<double>({a->vBCCredPres, a->gIBSCredPres.pCredPres, a->gIBSCredPres.vCredPres,
                                  a->gCBSCredPres.pCredPres, a->gCBSCredPres.vCredPres}),
                   QList<double>({10, 2, 3, 4, 5}));
         const auto* b = d.gCredPres.Items(1);
         EXPECT_EQ(b->nItem, 2);
         // The second credit has no sub-groups: its values are zero and do not repeat those of the
         // first.
         EXPECT_EQ(QList<double>({b->vBCCredPres, b->gIBSCredPres.pCredPres, b->gCBSCredPres.vCredPres}),
                   QList<double>({1, 0, 0}));
       }},
      {"the lists are not read for another type",
       Evento("110111", QStringLiteral("<gCredito nItem=\"4\"><vCredIBS>1.25</vCredIBS></gCredito>"
                                       "<gConsumo nItem=\"1\"><vIBS>1.00</vIBS></gConsumo>")),
       [](const TDetEvento& d) {
         // Lists that belong to 211150 and 211120 are given to a cancellation; they add nothing
         // and do not stop the reading.
         EXPECT_EQ(d.gCredito.Count(), 0);
         EXPECT_EQ(d.gConsumo.Count(), 0);
       }},
      {"every other classic field, whatever the type",
       Evento("110111",
              QStringLiteral("<xCorrecao>Correcao</xCorrecao><xCondUso>Condicoes proprias</xCondUso><nProt>P1</nProt>"
                             "<xJust>Justificativa</xJust><cOrgaoAutor>91</cOrgaoAutor><tpAutor>2</tpAutor>"
                             "<verAplic>V9</verAplic><dhEmi>2025-01-10T08:00:00-03:00</dhEmi><tpNF>1</tpNF>"
                             "<IE>123</IE><nDoc>D1</nDoc><xNome>Nome</xNome><hashComprovante>H1</hashComprovante>"
                             "<dhEntrega>2025-01-11T09:00:00-03:00</dhEntrega><nProtEvento>P2</nProtEvento>"
                             "<idPedidoCancelado>C1</idPedidoCancelado><xJustMotivo>M1</xJustMotivo>"
                             "<hashTentativaEntrega>H2</hashTentativaEntrega>"
                             "<dhHashComprovante>2025-01-12T10:00:00-03:00</dhHashComprovante>"
                             "<dhTentativaEntrega>2025-01-13T11:00:00-03:00</dhTentativaEntrega>"
                             "<dhHashTentativaEntrega>2025-01-14T12:00:00-03:00</dhHashTentativaEntrega>"
                             "<tpAutorizacao>1</tpAutorizacao><dest><UF>RJ</UF><idEstrangeiro>E1</idEstrangeiro></dest>"
                             "<detPag><indPag>0</indPag><tPag>03</tPag><xPag>Cartao</xPag><vPag>7.00</vPag>"
                             "<dPag>2025-01-09</dPag><CNPJPag>11222333000181</CNPJPag><UFPag>SP</UFPag>"
                             "<CNPJIF>11444777000161</CNPJIF><tBand>02</tBand><cAut>A9</cAut>"
                             "<CNPJReceb>44555666000172</CNPJReceb><UFReceb>MG</UFReceb></detPag>")),
       [](const TDetEvento& d) {
         // Pairs of the value read and the value expected. The type is a plain cancellation, which
         // shows that these fields are read without regard to the type. The conditions of use are
         // the ones in the text, not the standard ones.
         const std::pair<QString, const char*> textos[] = {
             {d.xCorrecao, "Correcao"},     {d.xCondUso(), "Condicoes proprias"}, {d.nProt, "P1"},
             {d.xJust, "Justificativa"},    {d.verAplic, "V9"},                   {d.IE, "123"},
             {d.nDoc, "D1"},                {d.xNome, "Nome"},                    {d.hashComprovante, "H1"},
             {d.nProtEvento, "P2"},         {d.idPedidoCancelado, "C1"},          {d.xJustMotivo, "M1"},
             {d.hashTentativaEntrega, "H2"}, {d.dest.UF, "RJ"},                   {d.dest.idEstrangeiro, "E1"}};
         for (const auto& [lido, esperado] : textos) EXPECT_EQ(lido, QLatin1String(esperado));
         EXPECT_EQ(d.cOrgaoAutor, 91);
         EXPECT_EQ(d.tpAutor, taEmpresaDestinataria);
         EXPECT_EQ(d.tpNF, tnSaida);
         EXPECT_EQ(d.tpAutorizacao, taPermite);
         // Five different days and hours, so no date can pass for another. The offset in the text
         // does not shift them: 08:00 with -03:00 is read as 08:00.
         const std::pair<TDateTime, QDateTime> datas[] = {
             {d.dhEmi, QDateTime(QDate(2025, 1, 10), QTime(8, 0))},
             {d.dhEntrega, QDateTime(QDate(2025, 1, 11), QTime(9, 0))},
             {d.dhHashComprovante, QDateTime(QDate(2025, 1, 12), QTime(10, 0))},
             {d.dhTentativaEntrega, QDateTime(QDate(2025, 1, 13), QTime(11, 0))},
             {d.dhHashTentativaEntrega, QDateTime(QDate(2025, 1, 14), QTime(12, 0))}};
         for (const auto& [lida, esperada] : datas) EXPECT_EQ(bv::ToQDateTime(lida), esperada);
         ASSERT_EQ(d.detPag.Count(), 1);
         // The fields of a payment, with a different CNPJ for payer, bank and receiver, so that a
         // swap between the three would show.
         const auto& p = *d.detPag.Items(0);
         EXPECT_EQ(p.indPag, ipVista);
         EXPECT_EQ(p.tPag, fpCartaoCredito);
         EXPECT_EQ(p.tBand, bcMasterCard);
         EXPECT_EQ(p.vPag, Currency(7));
         EXPECT_EQ(bv::ToQDate(p.dPag), QDate(2025, 1, 9));
         const std::pair<QString, const char*> pagamento[] = {
             {p.xPag, "Cartao"},        {p.CNPJPag, "11222333000181"},   {p.UFPag, "SP"},
             {p.CNPJIF, "11444777000161"}, {p.cAut, "A9"}, {p.CNPJReceb, "44555666000172"}, {p.UFReceb, "MG"}};
         for (const auto& [lido, esperado] : pagamento) EXPECT_EQ(lido, QLatin1String(esperado));
       }},
      {"an authorised reader by CPF", Evento("110140", QStringLiteral("<autXML><CPF>12345678909</CPF></autXML>")),
       [](const TDetEvento& d) {
         ASSERT_EQ(d.autXML.Count(), 1);
         // The field holds either document; nothing in the item says which of the two elements it
         // came from.
         EXPECT_EQ(d.autXML.Items(0)->CNPJCPF, "12345678909");
       }},
      {"classic fields of any type",
       Evento("110140", QStringLiteral("<dest><UF>SP</UF><CPF>12345678909</CPF><IE>ISENTO</IE><vNF>10.00</vNF>"
                                       "<vICMS>1.80</vICMS><vST>0.50</vST></dest>"
                                       "<autXML><CNPJ>11444777000161</CNPJ></autXML><autXML><CPF>12345678909</CPF></autXML>"
                                       "<itemPedido numItem=\"3\"><qtdeItem>2.5000</qtdeItem></itemPedido>"
                                       "<itemPedido><numItem>4</numItem><qtdeItem>1.2500</qtdeItem></itemPedido>"
                                       "<latGPS>-23.550520</latGPS><longGPS>-46.633308</longGPS>"
                                       "<tpMotivo>2</tpMotivo><nTentativa>2</nTentativa>")),
       [](const TDetEvento& d) {
         EXPECT_EQ(d.dest.UF, "SP");
         EXPECT_EQ(d.dest.CNPJCPF, "12345678909");
         EXPECT_EQ(d.dest.IE, "ISENTO");
         // The three totals stand inside the recipient's group in this text but belong to the
         // detail itself in the model.
         EXPECT_EQ(d.vNF, Currency(10));
         EXPECT_EQ(d.vICMS, Currency(1.8));
         EXPECT_EQ(d.vST, Currency(0.5));
         // The text has two authorised documents, a CNPJ and a CPF. One item results, and it is
         // the first of them.
         ASSERT_EQ(d.autXML.Count(), 1);
         EXPECT_EQ(d.autXML.Items(0)->CNPJCPF, "11444777000161");
         ASSERT_EQ(d.itemPedido.Count(), 2);
         // The first item has its number as an attribute, the form the writer produces.
         EXPECT_EQ(d.itemPedido.Items(0)->numItem, 3);
         EXPECT_EQ(d.itemPedido.Items(0)->qtdeItem, Currency(2.5));
         // Without the attribute, the element of that name.
         EXPECT_EQ(d.itemPedido.Items(1)->numItem, 4);
         EXPECT_EQ(d.itemPedido.Items(1)->qtdeItem, Currency(1.25));
         EXPECT_DOUBLE_EQ(d.latGPS, -23.55052);
         EXPECT_DOUBLE_EQ(d.longGPS, -46.633308);
         EXPECT_EQ(d.tpMotivo, tmRecusa);
         EXPECT_EQ(d.nTentativa, 2);
       }},
  };
  // The description X comes from Evento() and is read for every type; it is not replaced by the
  // standard text of the type.
  for (const Caso& c : casos) {
    TRetEventoNFe r;
    r.XmlRetorno = c.texto;
    ASSERT_TRUE(r.LerXml()) << c.nome;
    EXPECT_EQ(r.InfEvento.detEvento.descEvento, "X") << c.nome;
    // Puts the name of the row into the message of a check made inside confere, which does not
    // know its row.
    SCOPED_TRACE(c.nome);
    c.confere(r.InfEvento.detEvento);
  }

  // The reason is converted on every read: an unknown or absent one is the first of its table.
  for (const QString& motivo : {QStringLiteral("<tpMotivo>9</tpMotivo>"), QString()}) {
    // The same reader is used twice on purpose. The first text sets reason 2, so the first value
    // of the table can only come from the second reading, which overwrites the reason even when
    // the element is missing.
    TRetEventoNFe r;
    r.XmlRetorno = Evento("110192", QStringLiteral("<tpMotivo>2</tpMotivo>"));
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.InfEvento.detEvento.tpMotivo, tmRecusa);
    r.XmlRetorno = Evento("110192", motivo);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.InfEvento.detEvento.tpMotivo, tmNaoEncontrado) << motivo;
  }

  // The author is read only when given: a later text without one leaves the earlier author.
  {
    // The opposite behaviour on the same kind of reuse: the author type from the first text
    // survives the second. Using one reader for several texts can therefore mix their values.
    TRetEventoNFe r;
    r.XmlRetorno = Evento("110111", QStringLiteral("<tpAutor>2</tpAutor>"));
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.InfEvento.detEvento.tpAutor, taEmpresaDestinataria);
    r.XmlRetorno = Evento("110111", QString());
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.InfEvento.detEvento.tpAutor, taEmpresaDestinataria);
  }

  // An answer for a CPF recipient keeps the CPF where the CNPJ is absent.
  TRetEventoNFe resposta;
  resposta.XmlRetorno = QStringLiteral(
      "<retEnvEvento versao=\"1.00\"><cStat>128</cStat><retEvento versao=\"1.00\"><infEvento Id=\"ID1\"><tpAmb>2</tpAmb>"
      "<cStat>135</cStat><tpEvento>110110</tpEvento><CPFDest>12345678909</CPFDest><emailDest>a@b.com</emailDest>"
      "<cOrgaoAutor>35</cOrgaoAutor></infEvento></retEvento></retEnvEvento>");
  ASSERT_TRUE(resposta.LerXml());
  ASSERT_EQ(resposta.retEvento.Count(), 1);
  const TRetInfEvento& a = resposta.retEvento.Items(0)->RetInfEvento;
  // The field is named after the CNPJ but takes the CPF when that is what the answer gives.
  EXPECT_EQ(a.CNPJDest, "12345678909");
  EXPECT_EQ(a.emailDest, "a@b.com");
  EXPECT_EQ(a.cOrgaoAutor, 35);
  EXPECT_EQ(a.tpEvento, teCCe);
}

// Puts together a processed event, the event and its answer in one root. The event comes from a
// real build and the answer from kRetorno, so the text stays in step with the writer.
QString ProcCancelamento()
{
  TEventoNFe lote;
  Cancelamento(lote);
  lote.GerarXml();
  QString evento = lote.XmlEnvio;
  // Drops the lot's opening tag and number in front of the event. The name is searched in lower
  // case with its space, so it does not stop at envEvento.
  evento = evento.mid(evento.indexOf(QLatin1String("<evento ")));
  // The closing tag of the lot is still at the end and is removed by its length, which leaves
  // exactly one evento element.
  evento.chop(QStringLiteral("</envEvento>").size());
  QString ret = QString::fromUtf8(kRetorno).arg(Chave());
  const qsizetype a = ret.indexOf(QLatin1String("<retEvento"));
  // Takes the first answer, the accepted one, from its opening tag to its closing tag; 12 is the
  // length of the closing tag and has to be counted in.
  ret = ret.mid(a, ret.indexOf(QLatin1String("</retEvento>")) + 12 - a);
  return QStringLiteral("<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">") + evento + ret +
         QStringLiteral("</procEventoNFe>");
}

TEST(EventoLeitura, ProcessedEventsIntoTheLot)
{
  // Reading appends one item that joins both halves of the text: InfEvento gets the event and
  // RetInfEvento the registration.
  TEventoNFe lote;
  ASSERT_TRUE(lote.LerXMLFromString(ProcCancelamento()));
  ASSERT_EQ(lote.Evento.Count(), 1);
  const TInfEventoCollectionItem& item = *lote.Evento.Items(0);
  EXPECT_EQ(item.InfEvento.tpEvento, teCancelamento);
  EXPECT_EQ(item.InfEvento.chNFe, Chave());
  EXPECT_EQ(item.InfEvento.CNPJ, "11222333000181");
  EXPECT_EQ(item.InfEvento.detEvento.nProt, "135250000000001");
  EXPECT_EQ(item.InfEvento.detEvento.xJust, "Venda cancelada pelo cliente");
  // The text contains no conditions of use, since a cancellation does not write them; after a
  // reading into the lot the standard text of 525 characters is there all the same.
  EXPECT_EQ(item.InfEvento.detEvento.xCondUso().size(), 525);
  EXPECT_EQ(item.RetInfEvento.cStat, 135);
  EXPECT_EQ(item.RetInfEvento.nProt, "135250000000011");
  EXPECT_EQ(bv::ToQDateTime(item.RetInfEvento.dhRegEvento), QDateTime(QDate(2025, 1, 15), QTime(10, 5, 3)));
  EXPECT_TRUE(item.signature.URI.isEmpty());
  // The item keeps the whole text it was read from. Calling the function again gives the same text
  // because everything in it is fixed.
  EXPECT_EQ(item.XML, ProcCancelamento());

  // The same text read by the lower-level reader, which the expectations below compare with the
  // lot's result.
  TRetEventoNFe r;
  r.XmlRetorno = ProcCancelamento();
  ASSERT_TRUE(r.LerXml());
  // The status of the answer belongs to its item. The reader's own status is that of a lot answer,
  // which this text does not have.
  EXPECT_EQ(r.cStat, 0);
  EXPECT_EQ(r.retEvento.Count(), 1);
  EXPECT_EQ(r.InfEvento.detEvento.xJust, "Venda cancelada pelo cliente");
  EXPECT_EQ(r.InfEvento.detEvento.xCondUso().size(), 525) << "no conditions of use given: the standard text";

  // From a file, and a text that is no event still adds an empty item.
  const QString arquivo = bvtest::TempDir() + QStringLiteral("/evento-proc.xml");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ProcCancelamento().toUtf8());
  // Closed before it is read back, so that the buffered bytes are in the file.
  f.close();
  EXPECT_TRUE(lote.LerXML(arquivo));
  // The return value is false, but an item has been added nevertheless. A caller that ignores the
  // result would have an empty event in its lot.
  EXPECT_FALSE(lote.LerXMLFromString(QString()));
  // A missing file is an exception and not a false result, and it happens before an item is added:
  // the count of three is the first reading, the file and the empty text.
  EXPECT_THROW(lote.LerXML(bvtest::TempDir() + QStringLiteral("/nenhum-evento.xml")), EKitException);
  ASSERT_EQ(lote.Evento.Count(), 3); // a missing file adds nothing
  EXPECT_EQ(lote.Evento.Items(1)->RetInfEvento.cStat, 135);
  EXPECT_TRUE(lote.Evento.Items(2)->InfEvento.chNFe.isEmpty());

  // A file in Latin-1, its declaration saying so, one in UTF-8 with and one without a byte-order mark, and one
  // in UTF-16 of either byte order: the accents stay.
  const QString justificativa = QStringLiteral("Operação não concluída pelo caixa");
  // The text is built with plain letters and the accents are put in afterwards, because writing a
  // cancellation would have removed them.
  QString texto = ProcCancelamento().replace(QStringLiteral("Venda cancelada pelo cliente"), justificativa);
  // The same text in five encodings. The first three files name their encoding; the two in UTF-16
  // have no declaration and are recognised by the mark at their start. The first of those takes
  // the string's memory as it is, two bytes a character, so its mark fits a little-endian machine.
  struct {
    const char* nome;
    QByteArray bytes;
  } arquivos[] = {
      {"latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + texto.toLatin1()},
      {"bom.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + texto.toUtf8()},
      {"utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + texto.toUtf8()},
      {"utf16.xml", QByteArray("\xFF\xFE") +
                        QByteArray(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2)},
      {"utf16be.xml", QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE).encode(texto)},
  };
  for (const auto& a : arquivos) {
    const QString nome = bvtest::TempDir() + u'/' + QLatin1String(a.nome);
    QFile g(nome);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(a.bytes);
    g.close();
    // A new lot for each file, so item 0 is the one just read.
    TEventoNFe l;
    EXPECT_TRUE(l.LerXML(nome)) << a.nome;
    ASSERT_EQ(l.Evento.Count(), 1);
    EXPECT_EQ(l.Evento.Items(0)->InfEvento.detEvento.xJust, justificativa) << a.nome;
  }

  // The lines of a file reach the lot joined by CR LF.
  const QString linhas = bvtest::TempDir() + QStringLiteral("/evento-linhas.xml");
  QFile h(linhas);
  ASSERT_TRUE(h.open(QIODevice::WriteOnly));
  // The file ends its lines with a single LF and has one more at its very end, which the stored
  // text is not expected to keep.
  h.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ProcCancelamento().toUtf8() + "\n");
  h.close();
  TEventoNFe l;
  EXPECT_TRUE(l.LerXML(linhas));
  ASSERT_EQ(l.Evento.Count(), 1);
  QString juntas = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + ProcCancelamento();
  // The answer inside the text has line breaks of its own. They are first brought to LF and then
  // turned into CR LF; replacing in one step could double the CR where one is already there.
  juntas.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
  EXPECT_EQ(l.Evento.Items(0)->XML, juntas);
  EXPECT_EQ(l.Evento.Items(0)->RetInfEvento.cStat, 135);
}

// A written event read back: the event's own fields and every field of its detail reach the lot's item,
// but the detail's version.
TEST(EventoLeitura, EveryDetailFieldReachesTheLot)
{
  const QString chaveNFe = GerarChaveAcesso(35, bv::FromQDate(QDate(2025, 1, 15)), QStringLiteral("11222333000181"),
                                            1, 1, 1, 12345678, 55);
  const TDateTime quando = bv::FromQDateTime(QDateTime(QDate(2025, 1, 16), QTime(9, 8, 7)));
  // Builds the lot, reads the result into another and returns the event found there. Reading
  // appends, hence the Clear() before it.
  const auto le = [](TEventoNFe& lote) -> const TInfEvento& {
    lote.GerarXml();
    // Static, because the lambda returns a reference into this lot and the reference has to
    // outlive the call. The next call clears the lot, so a result must be used up before then;
    // each block below keeps to that.
    static TEventoNFe lido;
    lido.Evento.Clear();
    EXPECT_TRUE(lido.LerXMLFromString(lote.XmlEnvio));
    return lido.Evento.Items(0)->InfEvento;
  };
  {
    TEventoNFe lote;
    // Model 55, so that the recipient's registration and the third total are written and can be
    // read back.
    TInfEvento& e = Cancelamento(lote, chaveNFe)->InfEvento;
    e.tpEvento = teEPECNFe;
    e.tpAmb = taHomologacao;
    e.nSeqEvento = 3;
    e.versaoEvento = QStringLiteral("1.00");
    TDetEvento& d = e.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = QStringLiteral("PDV1");
    d.dhEmi = quando;
    d.tpNF = tnSaida;
    d.IE = QStringLiteral("111111111111");
    d.dest.UF = QStringLiteral("RJ");
    d.dest.CNPJCPF = QStringLiteral("11444777000161");
    d.dest.IE = QStringLiteral("22222222");
    d.vNF = Currency(100.5);
    d.vICMS = Currency(18.09);
    d.vST = Currency(2.25);
    const TInfEvento& r = le(lote);
    // The build has stored the Id in the event that was written, so it can be compared with the
    // one read.
    EXPECT_EQ(r.id, e.id);
    EXPECT_EQ(r.cOrgao(), 35);
    EXPECT_EQ(r.tpAmb, taHomologacao);
    EXPECT_EQ(bv::ToQDateTime(r.dhEvento), bv::ToQDateTime(e.dhEvento));
    EXPECT_EQ(r.nSeqEvento, 3);
    EXPECT_EQ(r.versaoEvento, "1.00");
    const TDetEvento& o = r.detEvento;
    EXPECT_EQ(o.versao, QString()) << "the detail's own version stays out";
    EXPECT_EQ(o.descEvento, "EPEC");
    EXPECT_EQ(o.cOrgaoAutor, 35);
    // Not set in this test: 1 is the fixed author of an EPEC and it is read as the issuing
    // company.
    EXPECT_EQ(o.tpAutor, taEmpresaEmitente);
    EXPECT_EQ(o.verAplic, "PDV1");
    EXPECT_EQ(bv::ToQDateTime(o.dhEmi), bv::ToQDateTime(quando));
    EXPECT_EQ(o.tpNF, tnSaida);
    EXPECT_EQ(o.IE, "111111111111");
    // Joined with bars, so that a character that slipped from one field into its neighbour would
    // still be seen.
    EXPECT_EQ(o.dest.UF + '|' + o.dest.CNPJCPF + '|' + o.dest.IE, "RJ|11444777000161|22222222");
    EXPECT_EQ(o.vNF, Currency(100.5));
    EXPECT_EQ(o.vICMS, Currency(18.09));
    EXPECT_EQ(o.vST, Currency(2.25));
  }
  {
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = tePedProrrog1;
    e.detEvento.nProt = QStringLiteral("135250000000001");
    // The quantities follow from the numbers: 4 gives 6 and 9 gives 13.5. The second item is the
    // one checked, as it is the one that could be lost or mixed with the first.
    for (int n : {4, 9}) {
      auto* i = e.detEvento.itemPedido.New();
      i->numItem = n;
      i->qtdeItem = Currency(n * 1.5);
    }
    const TDetEvento& o = le(lote).detEvento;
    ASSERT_EQ(o.itemPedido.Count(), 2);
    EXPECT_EQ(o.itemPedido.Items(1)->numItem, 9);
    EXPECT_EQ(o.itemPedido.Items(1)->qtdeItem, Currency(13.5));
  }
  {
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = teComprEntregaNFe;
    TDetEvento& d = e.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = QStringLiteral("PDV1");
    // The time has odd seconds, 09:08:07, so a reading that dropped or rounded them would fail.
    d.dhEntrega = d.dhHashComprovante = quando;
    d.nDoc = QStringLiteral("12345678");
    d.xNome = QStringLiteral("Fulano de Tal");
    d.latGPS = -23.5;
    d.longGPS = -46.625;
    // 28 characters, the least this hash may have.
    d.hashComprovante = QString(28, u'h');
    const TDetEvento& o = le(lote).detEvento;
    EXPECT_EQ(bv::ToQDateTime(o.dhEntrega), bv::ToQDateTime(quando));
    EXPECT_EQ(bv::ToQDateTime(o.dhHashComprovante), bv::ToQDateTime(quando));
    EXPECT_EQ(o.nDoc + '|' + o.xNome + '|' + o.hashComprovante, "12345678|Fulano de Tal|" + QString(28, u'h'));
    EXPECT_DOUBLE_EQ(o.latGPS, -23.5);
    EXPECT_DOUBLE_EQ(o.longGPS, -46.625);
  }
  {
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = teInsucessoEntregaNFe;
    TDetEvento& d = e.detEvento;
    d.cOrgaoAutor = 35;
    d.verAplic = QStringLiteral("PDV1");
    d.UF = QStringLiteral("SP");
    d.dhTentativaEntrega = d.dhHashTentativaEntrega = quando;
    d.nTentativa = 2;
    // Only this reason carries its explanation into the text, and the explanation is one of the
    // values to be read back.
    d.tpMotivo = tmOutro;
    d.xJustMotivo = QStringLiteral("Cliente ausente no endereco informado");
    d.hashTentativaEntrega = QString(20, u't');
    const TDetEvento& o = le(lote).detEvento;
    EXPECT_EQ(bv::ToQDateTime(o.dhTentativaEntrega), bv::ToQDateTime(quando));
    EXPECT_EQ(bv::ToQDateTime(o.dhHashTentativaEntrega), bv::ToQDateTime(quando));
    EXPECT_EQ(o.nTentativa, 2);
    EXPECT_EQ(o.tpMotivo, tmOutro);
    EXPECT_EQ(o.xJustMotivo, "Cliente ausente no endereco informado");
    EXPECT_EQ(o.hashTentativaEntrega, QString(20, u't'));
  }
  {
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = teConcFinanceira;
    e.detEvento.verAplic = QStringLiteral("PDV1");
    // Both pairs are complete, so the payer's and the receiver's groups are written. Their states
    // differ although the CNPJ is the same, which keeps the two groups apart.
    auto* p = e.detEvento.detPag.New();
    p->indPag = ipPrazo;
    p->tPag = fpCartaoCredito;
    p->xPag = QStringLiteral("Cartao");
    p->vPag = Currency(50);
    p->dPag = bv::FromQDate(QDate(2025, 1, 20));
    p->CNPJPag = QStringLiteral("11222333000181");
    p->UFPag = QStringLiteral("SP");
    p->CNPJIF = QStringLiteral("11444777000161");
    p->tBand = bcMasterCard;
    p->cAut = QStringLiteral("AUT123");
    p->CNPJReceb = QStringLiteral("11222333000181");
    p->UFReceb = QStringLiteral("RJ");
    e.detEvento.nProtEvento = QStringLiteral("135250000000002");
    const TDetEvento& o = le(lote).detEvento;
    ASSERT_EQ(o.detPag.Count(), 1);
    const TdetPagCollectionItem& q = *o.detPag.Items(0);
    EXPECT_EQ(q.indPag, ipPrazo);
    EXPECT_EQ(q.tPag, fpCartaoCredito);
    EXPECT_EQ(q.vPag, Currency(50));
    EXPECT_EQ(bv::ToQDate(q.dPag), QDate(2025, 1, 20));
    EXPECT_EQ(q.tBand, bcMasterCard);
    // The texts are compared as one list in a fixed order, so a failure prints all seven and shows
    // a swap at once.
    EXPECT_EQ(QStringList({q.xPag, q.CNPJPag, q.UFPag, q.CNPJIF, q.cAut, q.CNPJReceb, q.UFReceb}),
              QStringList({"Cartao", "11222333000181", "SP", "11444777000161", "AUT123", "11222333000181", "RJ"}));
  }
}

// The lot's item takes every field of the first answer item, each into its own place.
TEST(EventoLeitura, TheLotsItemTakesEveryFieldOfTheFirstAnswer)
{
  // Values that exist on both levels differ where they can: environment 1 for the lot and 2 for
  // the result, application LOTE and AN_1.2, status 128 and 136. A field filled from the wrong
  // level would be found.
  const QString resposta = QStringLiteral(
      "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>7</idLote><tpAmb>1</tpAmb>"
      "<verAplic>LOTE</verAplic><cOrgao>91</cOrgao><cStat>128</cStat><xMotivo>Lote</xMotivo>"
      "<retEvento versao=\"1.00\"><infEvento Id=\"ID891\"><tpAmb>2</tpAmb><verAplic>AN_1.2</verAplic>"
      "<cOrgao>91</cOrgao><cStat>136</cStat><xMotivo>Evento registrado, mas nao vinculado</xMotivo>"
      "<chNFe>%1</chNFe><tpEvento>110110</tpEvento><xEvento>Carta de Correcao</xEvento><nSeqEvento>3</nSeqEvento>"
      "<cOrgaoAutor>35</cOrgaoAutor><CNPJDest>99888777000166</CNPJDest><emailDest>destino@loja.test</emailDest>"
      "<dhRegEvento>2025-02-03T04:05:06-03:00</dhRegEvento><nProt>891250000000077</nProt></infEvento></retEvento>"
      "</retEnvEvento>")
                               .arg(Chave());
  TEventoNFe lote;
  ASSERT_TRUE(lote.LerXMLFromString(resposta));
  // An answer has no event in it, yet the lot gets an item to hold the registration.
  ASSERT_EQ(lote.Evento.Count(), 1);
  const TRetInfEvento& r = lote.Evento.Items(0)->RetInfEvento;
  EXPECT_EQ(r.Id, "ID891");
  EXPECT_EQ(r.tpAmb, taHomologacao);
  EXPECT_EQ(r.verAplic, "AN_1.2");
  EXPECT_EQ(r.cOrgao, 91);
  EXPECT_EQ(r.cStat, 136);
  EXPECT_EQ(r.xMotivo, "Evento registrado, mas nao vinculado");
  EXPECT_EQ(r.chNFe, Chave());
  EXPECT_EQ(r.tpEvento, teCCe);
  EXPECT_EQ(r.xEvento, "Carta de Correcao");
  EXPECT_EQ(r.nSeqEvento, 3);
  EXPECT_EQ(r.cOrgaoAutor, 35);
  EXPECT_EQ(r.CNPJDest, "99888777000166");
  EXPECT_EQ(r.emailDest, "destino@loja.test");
  EXPECT_EQ(bv::ToQDateTime(r.dhRegEvento), QDateTime(QDate(2025, 2, 3), QTime(4, 5, 6)));
  EXPECT_EQ(r.nProt, "891250000000077");
  // The copy of the result travels with it into the lot and begins at infEvento, not at the root
  // of the answer.
  EXPECT_TRUE(QString::fromUtf8(r.XML).startsWith(QLatin1String("<infEvento"))) << r.XML.toStdString();
}

// Each event type's own groups, written and read back into the lot.
TEST(EventoLeitura, EachTypeBringsItsOwnGroupsIntoTheLot)
{
  // preenche gives a type the one thing that is its own, and lido says whether it has arrived.
  // Three types share the acceptance, since each has to be recognised by the reader separately.
  const struct {
    TKitTipoEvento tipo;
    std::function<void(TDetEvento&)> preenche;
    std::function<bool(const TDetEvento&)> lido;
  } casos[] = {
      {teCancGenerico,
       [](TDetEvento& d) {
         d.tpEventoAut = QStringLiteral("211120");
         d.nProtEvento = QStringLiteral("135250000000099");
       },
       [](const TDetEvento& d) { return d.tpEventoAut == u"211120" && d.nProtEvento == u"135250000000099"; }},
      {teImporALCZFM, [](TDetEvento& d) { d.gConsumoZFM.New()->nItem = 1; },
       [](const TDetEvento& d) { return d.gConsumoZFM.Count() == 1; }},
      {tePerecPerdaRouboFurtoTranspContratFornec, [](TDetEvento& d) { d.gPerecimentoForn.New()->nItem = 1; },
       [](const TDetEvento& d) { return d.gPerecimentoForn.Count() == 1; }},
      {teFornecNaoRealizPagAntec, [](TDetEvento& d) { d.gItemNaoFornecido.New()->nItem = 1; },
       [](const TDetEvento& d) { return d.gItemNaoFornecido.Count() == 1; }},
      {teSolicApropCredPres, [](TDetEvento& d) { d.gCredPres.New()->nItem = 1; },
       [](const TDetEvento& d) { return d.gCredPres.Count() == 1; }},
      {teDestItemConsPessoal, [](TDetEvento& d) { d.gConsumo.New()->nItem = 1; },
       [](const TDetEvento& d) { return d.gConsumo.Count() == 1; }},
      {tePerecPerdaRouboFurtoTranspContratAqu, [](TDetEvento& d) { d.gPerecimento.New()->nItem = 1; },
       [](const TDetEvento& d) { return d.gPerecimento.Count() == 1; }},
      {teAceiteDebitoApuracaoNotaCredito, [](TDetEvento& d) { d.indAceitacao = iaAceite; },
       [](const TDetEvento& d) { return d.indAceitacao == iaAceite; }},
      {teManifPedTransfCredIBSSucessao, [](TDetEvento& d) { d.indAceitacao = iaAceite; },
       [](const TDetEvento& d) { return d.indAceitacao == iaAceite; }},
      {teManifPedTransfCredCBSSucessao, [](TDetEvento& d) { d.indAceitacao = iaAceite; },
       [](const TDetEvento& d) { return d.indAceitacao == iaAceite; }},
      {teImobilizacaoItem, [](TDetEvento& d) { d.gImobilizacao.New()->nItem = 1; },
       [](const TDetEvento& d) { return d.gImobilizacao.Count() == 1; }},
      {teSolicApropCredCombustivel, [](TDetEvento& d) { d.gConsumoComb.New()->nItem = 1; },
       [](const TDetEvento& d) { return d.gConsumoComb.Count() == 1; }},
      {teSolicApropCredBensServicos, [](TDetEvento& d) { d.gCredito.New()->nItem = 1; },
       [](const TDetEvento& d) { return d.gCredito.Count() == 1; }},
      {teAtualizacaoDataPrevisaoEntrega, [](TDetEvento& d) { d.dPrevEntrega = bv::FromQDate(QDate(2025, 2, 1)); },
       [](const TDetEvento& d) { return bv::ToQDate(d.dPrevEntrega) == QDate(2025, 2, 1); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(TpEventoToStr(c.tipo).toStdString());
    TEventoNFe lote;
    TInfEvento& e = Cancelamento(lote)->InfEvento;
    e.tpEvento = c.tipo;
    e.detEvento.cOrgaoAutor = 35;
    e.detEvento.verAplic = QStringLiteral("1.0");
    c.preenche(e.detEvento);
    lote.GerarXml();
    // A reader of its own for each type, so the single item expected below is the one just
    // written.
    TEventoNFe lido;
    ASSERT_TRUE(lido.LerXMLFromString(lote.XmlEnvio));
    ASSERT_EQ(lido.Evento.Count(), 1);
    EXPECT_EQ(lido.Evento.Items(0)->InfEvento.tpEvento, c.tipo);
    // For the lists just the number of items is checked; their fields are covered by the tests
    // that read each list in detail.
    EXPECT_TRUE(c.lido(lido.Evento.Items(0)->InfEvento.detEvento)) << lote.XmlEnvio.toStdString();
  }
}

// The event's authority as read, or, when the text has none, the state at the start of the key.
TEST(EventoLeitura, TheAuthorityAsReadOrFromTheKey)
{
  const QString evento = Evento("110111", QStringLiteral("<nProt>135250000000001</nProt>"));
  // With the element, 91 is read and differs from the 35 in the key. With an empty replacement the
  // element is gone, and the organ comes from the key's first two digits.
  for (const auto& [orgao, lido] : {std::pair{"<cOrgao>91</cOrgao>", 91}, std::pair{"", 35}}) {
    SCOPED_TRACE(orgao);
    TEventoNFe lote;
    // Works on a copy, as replace() changes the string it is called on and the text is needed
    // again for the second row.
    EXPECT_TRUE(lote.LerXMLFromString(QString(evento).replace(QStringLiteral("<cOrgao>35</cOrgao>"),
                                                              QLatin1String(orgao))));
    ASSERT_EQ(lote.Evento.Count(), 1);
    EXPECT_EQ(lote.Evento.Items(0)->InfEvento.cOrgao(), lido);
  }
}

// What each kind of text gives the lot: an answer only its first item, an interested party its first
// authorised document.
TEST(EventoLeitura, TheLotTakesTheFirstAnswerAndTheFirstAuthorisedDocument)
{
  // The answer has two results, 135 and 573. The lot takes the accepted one because it is the
  // first, not because of its status.
  TEventoNFe lote;
  EXPECT_TRUE(lote.LerXMLFromString(QString::fromUtf8(kRetorno).arg(Chave())));
  const TInfEventoCollectionItem& resposta = *lote.Evento.Items(0);
  EXPECT_TRUE(resposta.InfEvento.chNFe.isEmpty());
  // Compared with a newly made event instead of a named type: what matters is that the event's
  // half of the item was left as it starts.
  EXPECT_EQ(resposta.InfEvento.tpEvento, TInfEvento().tpEvento);
  EXPECT_EQ(resposta.RetInfEvento.cStat, 135);
  EXPECT_EQ(resposta.RetInfEvento.Id, "ID135250000000011");
  EXPECT_EQ(resposta.RetInfEvento.nProt, "135250000000011");
  EXPECT_TRUE(QString::fromUtf8(resposta.RetInfEvento.XML).startsWith(QLatin1String("<infEvento")));
  EXPECT_EQ(resposta.InfEvento.detEvento.xCondUso(), QString::fromUtf8(kCondicoesUsoCCe))
      << "no detail read: the standard conditions of use";

  // The type for an interested party, with two authorised documents of different kinds, so it is
  // clear which one was kept.
  const QString ator = Evento("110150", QStringLiteral("<cOrgaoAutor>91</cOrgaoAutor><tpAutor>1</tpAutor>"
                                                        "<verAplic>1.0</verAplic><autXML><CNPJ>11444777000161</CNPJ>"
                                                        "</autXML><autXML><CPF>12345678909</CPF></autXML>"
                                                        "<tpAutorizacao>1</tpAutorizacao>"));
  EXPECT_TRUE(lote.LerXMLFromString(ator));
  // The second reading into the same lot adds an item and leaves the first alone, so the new event
  // is at index 1.
  ASSERT_EQ(lote.Evento.Count(), 2);
  const TDetEvento& d = lote.Evento.Items(1)->InfEvento.detEvento;
  ASSERT_EQ(d.autXML.Count(), 1);
  EXPECT_EQ(d.autXML.Items(0)->CNPJCPF, "11444777000161");
  EXPECT_EQ(d.tpAutorizacao, taPermite);
  EXPECT_EQ(d.cOrgaoAutor, 91);
  // No answer in the text, so the status is 0. It must not be taken from the item read before it.
  EXPECT_EQ(lote.Evento.Items(1)->RetInfEvento.cStat, 0);

  // A bare signed event: its data and signature, no answer; written again with the signature.
  const QString assinado = Evento("110111", QStringLiteral("<nProt>135250000000001</nProt>"),
                                  QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                                                 "<Reference URI=\"#ID1\"><DigestValue>DV</DigestValue></Reference>"
                                                 "</SignedInfo><SignatureValue>SV</SignatureValue><KeyInfo><X509Data>"
                                                 "<X509Certificate>CERT</X509Certificate></X509Data></KeyInfo></Signature>"));
  TEventoNFe so;
  // A lot that was not filled by Cancelamento() has no version yet, and reading an event does not
  // serve for that here, so it is set by hand before the event is written again.
  so.Versao = QStringLiteral("1.00");
  ASSERT_TRUE(so.LerXMLFromString(assinado));
  const TInfEventoCollectionItem& ev = *so.Evento.Items(0);
  EXPECT_EQ(ev.InfEvento.tpEvento, teCancelamento);
  EXPECT_EQ(ev.InfEvento.detEvento.nProt, "135250000000001");
  EXPECT_EQ(ev.signature.URI, "#ID1");
  EXPECT_EQ(ev.signature.SignatureValue, "SV");
  EXPECT_EQ(ev.signature.X509Certificate, "CERT");
  EXPECT_EQ(ev.RetInfEvento.cStat, 0);
  EXPECT_TRUE(ev.RetInfEvento.nProt.isEmpty());
  so.GerarXml();
  // The three signature values are those read from the text. Building a lot passes a signature on
  // as it stands.
  EXPECT_TRUE(so.XmlEnvio.contains(QLatin1String("<DigestValue>DV</DigestValue>"))) << so.XmlEnvio;
  EXPECT_TRUE(so.XmlEnvio.contains(QLatin1String("<SignatureValue>SV</SignatureValue>"))) << so.XmlEnvio;
  EXPECT_TRUE(so.XmlEnvio.contains(QLatin1String("<X509Certificate>CERT</X509Certificate>"))) << so.XmlEnvio;

  // The same signed event processed: its registration, and no signature (it is not the root's own).
  QString ret = QString::fromUtf8(kRetorno).arg(Chave());
  const qsizetype a = ret.indexOf(QLatin1String("<retEvento"));
  // The first answer is cut out of kRetorno by the same steps as in ProcCancelamento(), but the
  // event before it is the signed one.
  ret = ret.mid(a, ret.indexOf(QLatin1String("</retEvento>")) + 12 - a);
  TEventoNFe processado;
  ASSERT_TRUE(processado.LerXMLFromString(QStringLiteral("<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                                         "versao=\"1.00\">") +
                                          assinado + ret + QStringLiteral("</procEventoNFe>")));
  const TInfEventoCollectionItem& p = *processado.Evento.Items(0);
  EXPECT_EQ(p.InfEvento.detEvento.nProt, "135250000000001");
  EXPECT_EQ(p.RetInfEvento.cStat, 135);
  // The event inside is signed exactly as above, yet the item's signature is empty. Code that
  // needs the signature of a processed event has to find it in the text kept with the item.
  EXPECT_TRUE(p.signature.URI.isEmpty());
  EXPECT_TRUE(p.signature.X509Certificate.isEmpty());
}

} // namespace

} // namespace test_Eventos
