// The configuration rows and the catalogue of the main data module on the program's schema.
#include "FrameBanco.h"

#include "platform/db/Field.h"

#include <set>

namespace test_catalogo {

namespace {

using bvtest::Executa;

// Googletest builds a new fixture object for each TEST_F, so a query left open, a parameter value
// or a cursor position in dm does not carry over from one test to the next. The rows are a
// separate matter: they live in the database, so each test that depends on certain rows deletes
// what could mix with them before it inserts its own.
class Catalogo : public ::testing::Test {
protected:
  // Runs before each test body, when dm and its queries already exist. Esquema comes before
  // Conecta, and the tests then reach the same database through dm.GetConn() for their fixture
  // rows and through the queries for the results.
  void SetUp() override
  {
    framebanco::Esquema();
    framebanco::Conecta(dm.ZConnection1);
  }
  // Gives every parameter a value of its declared kind and opens or executes the statement.
  static void Roda(bv::db::Query& q)
  {
    using namespace bv::db;
    // Closing first lets a test run the same query again under changed data, as the two rounds of
    // ProductListsHonourTheSaleableOnlySetting do.
    q.Close();
    for (int i = 0; i < q.ParamCount(); ++i) {
      Param& p = q.GetParams()[i];
      // The values only have to fit the declared kinds; they need not find a row. A test that
      // needs particular values sets its parameters itself. There is no case for dates, which
      // would fall to the text below, so the look-up test, which also opens QListaVendas with its
      // d1 and d2, has a loop of its own.
      switch (p.DataType()) {
      case ftInteger: p.SetAsInteger(10); break;
      case ftFloat: p.SetAsFloat(2); break;
      case ftBoolean: p.SetAsBoolean(false); break;
      // In an ILIKE condition "%" matches any text that is not null, so QLocalizaProduto with p1 =
      // '%' returns each product that has a description. In an equality it is a plain character:
      // QListaProduto1 would look for a bar code that is literally "%".
      default: p.SetAsString(QStringLiteral("%")); break;
      }
    }
    // The choice between Open and ExecSQL rests on the first word alone. The case is ignored
    // because the catalogue writes both "SELECT" and "select", and the text is trimmed so that a
    // leading line break does not hide the word. A statement that starts with anything else, such
    // as an update, is executed and yields no dataset.
    if (q.SQLText().trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
      q.Open();
    else
      q.ExecSQL();
  }
  // The column's values in row order, or sorted for statements without an order.
  static QStringList Coluna(bv::db::Query& q, const char* campo, bool ordena = false)
  {
    QStringList r;
    // The walk starts with First, so it does not matter where the cursor stood, and it ends with
    // the cursor at Eof. A caller that wants to read a field afterwards has to position the query
    // again.
    for (q.First(); !q.Eof(); q.Next())
      r << q.FieldByName(QString::fromLatin1(campo)).AsString();
    // Sorting hides the dataset's own order, so it is for checks of which rows are there. Tests
    // about order leave ordena false. QStringList sorts by character code and not by the rules of
    // a language, so an expected list has to be written in that order.
    if (ordena) r.sort();
    return r;
  }
  TDM1 dm;
};

// Runs the statements with neutral values, which shows that their tables, columns and parameter
// kinds agree with the schema; the contents of the results are left to the tests below. It then
// checks how the queries are set up: the number of fields, cached updates, index and filter.
TEST_F(Catalogo, EveryStatementRunsOnce)
{
  // A query added to the data module is covered by the checks of this test only when it is entered
  // here or in detalhes below. Selects and updates may be mixed, since Roda tells them apart.
  bv::db::Query* todas[] = {
      &dm.TabConfiguracao,
      &dm.TabConfiguracao2,
      &dm.QConfiguracaoNFCe,
      &dm.QListaFormasPagamento,
      &dm.QVerificaVendaAberta,
      &dm.QListaCaixa,
      &dm.QLocalizaProduto,
      &dm.QListaProduto,
      &dm.QListaProduto1,
      &dm.QLocalizaCodigoBarraConsulta,
      &dm.QLocalizaCodigoConsulta,
      &dm.QFatorBaixaCodBarras,
      &dm.QVerificaQuantidadeMaxima,
      &dm.QLocalizaItemVendaPorCodigoBarra,
      &dm.QProdutosReceita,
      &dm.QListaProdutoAutoAtendimentoMod2,
      &dm.QCliente,
      &dm.QVerificaCliente,
      &dm.QSaldoDisponivelCliente,
      &dm.QValidaSenhaCliente,
      &dm.QVendedor,
      &dm.QAtualizaTrocoVenda,
      &dm.QAtualizaQTDProdutoVenda,
      &dm.QCancelaProdutoVenda,
      &dm.QAtualizaClienteObservacaovenda,
      &dm.QAtualizaPrecoProduto,
      &dm.QAbrirGaveta,
      &dm.QPromoRecibo,
      &dm.QPromoValorVenda,
      &dm.QPromoQtdProdutos,
      &dm.QAplicaPromoCupomVenda,
      &dm.QValidaNumeroCaixa,
      &dm.QMovimentoEmail,
      &dm.QConfiguracaoFormulario,
      &dm.QListaPlanoConta,
      &dm.QAlertaAliquotaInvalida,
      &dm.QAlertaNaoConfiguradoST,
  };
  for (bv::db::Query* q : todas) {
    // The start of the statement is put in the trace because the queries are reached through a
    // pointer in a loop, and a failure would otherwise not show which one it was.
    SCOPED_TRACE(q->SQLText().left(80).toStdString());
    EXPECT_FALSE(q->Active()); // nothing is opened at creation
    // Checked after Active, because Roda leaves a select open. EXPECT and not ASSERT keeps the
    // loop going, so one run reports each statement that fails and not just the first.
    EXPECT_NO_THROW(Roda(*q));
  }
  // These queries are still open from the loop above, so their fields can be counted. The counts
  // are exact, while the settings test below accepts more columns than it lists; a column added
  // after the listed ones is noticed here, and the number has to change with it.
  EXPECT_EQ(dm.TabConfiguracao.FieldCount(), 163);
  EXPECT_EQ(dm.TabConfiguracao2.FieldCount(), 109);
  EXPECT_EQ(dm.QConfiguracaoNFCe.FieldCount(), 57);
  // Edits stay in the dataset for these statements only.
  const std::set<const bv::db::Query*> retidas{
      &dm.TabConfiguracao,        &dm.TabConfiguracao2,       &dm.QConfiguracaoNFCe,
      &dm.QListaFormasPagamento,  &dm.QListaVendas,           &dm.QVerificaVendaAberta,
      &dm.QLocalizaProduto,       &dm.QListaProduto,          &dm.QListaProduto1,
      &dm.QLocalizaCodigoBarraConsulta, &dm.QLocalizaCodigoConsulta, &dm.QVerificaQuantidadeMaxima,
      &dm.QCliente,               &dm.QVerificaCliente,       &dm.QCancelaProdutoVenda,
      &dm.QConfiguracaoFormulario};
  // These queries are not run in this test, only their settings are read. The look-up test opens
  // them with date parameters where they need them.
  bv::db::Query* detalhes[] = {&dm.QListaVendas, &dm.QListaVendasProdutos, &dm.QListaVendasPagamentos,
                               &dm.QMesaImportada};
  // A set's count is 0 or 1, so the comparison gives a Boolean and the check works both ways: a
  // query in retidas must have cached updates and a query outside it must not. QCliente, for
  // example, must give true and QVendedor false.
  for (bv::db::Query* q : todas)
    EXPECT_EQ(q->CachedUpdates(), retidas.count(q) == 1) << q->SQLText().left(80).toStdString();
  // Needed besides the loop above because QListaVendas is in retidas but not in todas; without
  // this loop its entry in the set would never be checked.
  for (bv::db::Query* q : detalhes)
    EXPECT_EQ(q->CachedUpdates(), retidas.count(q) == 1) << q->SQLText().left(80).toStdString();
  // The statement has no "order by" of its own, so this index is what puts the products in order.
  // TheProductLookUpIsKeptInTheOrderOfTheDescriptions checks the effect on real rows.
  EXPECT_EQ(dm.QLocalizaProduto.IndexFieldNames(), "descricao");
  // These come filtered, so that a filter set later applies at once.
  const std::set<const bv::db::Query*> filtradas{&dm.QListaVendas, &dm.QListaProduto1, &dm.QCancelaProdutoVenda};
  // The same check in both directions as for the cached updates: QListaProduto1 must come
  // filtered, and QListaProduto, whose name differs by one character, must not.
  for (bv::db::Query* q : todas)
    EXPECT_EQ(q->Filtered(), filtradas.count(q) == 1) << q->SQLText().left(80).toStdString();
  // QListaVendas is the one filtered query among these four; the other three must come without a
  // filter.
  for (bv::db::Query* q : detalhes)
    EXPECT_EQ(q->Filtered(), filtradas.count(q) == 1) << q->SQLText().left(80).toStdString();
}

// The settings rows (and the NFC-e settings row) hold the listed columns first, in their order and of their kinds (b Boolean, i integer,
// f float, x picture or bytes, t text with its size when one is given); the keys the program declares
// beyond them follow.
TEST_F(Catalogo, SettingsRowsHoldTheListedColumnsInOrderAndOfTheirKinds)
{
  // Several data types share a letter, so the test accepts a change from Smallint to Integer or
  // from Float to BCD, but not from Integer to Boolean. Types that are not named fall to "t": a
  // date column would be reported as text here, since this list has no letter for dates.
  const auto tipo = [](const bv::db::Field& f) -> QString {
    using namespace bv::db;
    switch (f.DataType()) {
    case ftBoolean: return QStringLiteral("b");
    case ftSmallint:
    case ftInteger:
    case ftLargeint: return QStringLiteral("i");
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return QStringLiteral("f");
    case ftBlob:
    case ftGraphic: return QStringLiteral("x");
    default: return QStringLiteral("t");
    }
  };
  // Each case binds a reference to a query of dm and one long string of "name:kind" entries parted
  // by blanks. The compiler joins the neighbouring literals, so each of them must end with a
  // blank; without it the last entry of one line and the first of the next would become one word.
  // The names are in lower case because the field names are lowered before the comparison.
  const struct {
    bv::db::Query& q;
    const char* colunas;
  } casos[] = {
      {dm.TabConfiguracao,
      "codconfiguracao:i mostrarquantidadevalor:b desconsiderarcasascodigo:i "
      "utilizatotaldivididoporpreco:b balancaintegrada:b pdvexibeprodutoinativo:b "
      "pdvexibeqtdeconsultacodigo:b naoexibirprodutosbloqueadospdv:b pesquisaf8codbarra:b "
      "abrircupomcodigoitem:b estoquenegativo:b cancelamentosenha:b cancelamentoitemsenha:b "
      "descontoacrescimosenha:b sairdosistemacomsenha:b abrirgaveta:b supervisor:b "
      "fechamentododiacomsenha:b suprimentosangriacomsenha:b informavendedorsuprimentosangria:b "
      "zerarsuprimentoaofecharoperador:b tefip:b bkpaofecharpdv:b codcestncmdescricaoitem:b "
      "descontodiretonofechamento:b pdvdescontoautomatico:b pdvformapagamentonofechamento:b "
      "suprimentosangria2vias:b senhaverificarsaldooperador:b senhaimportaritenspdv:b "
      "descontoacrescitemcomsenha:b pdvlivrocaixadia:b pdvlivrocaixavenda:b importardavretaguarda:b "
      "restaurante:b informavendedorcupomfiscal:b exibircodalternativoa:b exibircodalternativob:b "
      "exibircodalternativoc:b alertaquantidademaxima:b saircomesc:b linhacupomtroca01:t40 "
      "linhacupomtroca02:t40 linhacupomtroca03:t40 descontomaximovendapdv:f tipomesa:b "
      "utilizacodbarraprodimportado:b importarcomandamesabalcao:b utilizabaixaautomaticacomposicao:b "
      "pdvsomentecomercializavel:b pdvexibirsomentemesasfechadas:b venderreceitaproduto:b "
      "trocarcaractereespecialcodigobarra:b zeradescontovenda:b retiradadecaixaobrigatorio:b "
      "valormaximocaixa:f tipodepesquisaconsultaproduto:b supsangriarzlivrocaixa:b "
      "bloqueiavendasemvendedor:b pdvarredontavalortotalitem:b prodbaixardireto:b "
      "pdvdescontoitenspreconormal:b pdvdigitarvalorsemformatacao:b naoimprimipromissoriapdv:b "
      "gravaultimaconfiguracaof8:b pdvbalcaoprimeiro:b pdvimportarpedidofechado:b importabalcaomultiplo:b "
      "pdvimprimirguiacheque:b pdvvisualizarimpressoes:b pdvexibirdescontoacrescimoitem:b "
      "pdvlogoprincipal:x pdvlogodanfe:x pdvlogorelatorio:x pdvinformaobservacaof3:b contingenciaforcada:b "
      "rel_largura:i rel_margemtopo:i rel_margemfundo:i rel_margemesquerda:i rel_margemdireita:i "
      "pdvgravasupsangrialivrocaixa:b pdvcodplanocontasuprimento:i pdvcodplanocontasangria:i "
      "pdvimprimiemumalinha:b pdvenviaremailfechamentovenda:b exibirmsgalertaexcecao:b "
      "pdvsolicitaprecoproduto:b pdvtotalizarconsultaf7:b pdvfiltroctif8:t3 pdvrecargacelular:b "
      "pdvprefixocartao:t30 pdvusacartaosenhaadm:b pdvexibirlimiteclientepromissoria:b "
      "pdvsolicitarcpfvenda:b pdvcadastrarclientecpfpdv:b rel_larguralogo:i rel_algutalogo:i "
      "pdvsolicitarsenhapesquisaf8:b pdvusarsaldolivrocaixasangria:b pdvimportacomandarapida:b "
      "pdvliberarvendanofechamento:b pdvcodbarrabalancapreco:b pdvperguntaimprimircupom:b "
      "pdvexibirdisponivelf7:b pdvinformacomprovantepos:b pdvdestacarclientebloqueadoaopesquisar:b "
      "pdvquantidade4casasdecimais:b pdvexibirfiltroquantidadef8:b pdvutilizaprecorevenda:b "
      "pdvusataxaentrega:b pdvtavaentrega:f pdvtrocosolidario:b pdvgerencialtrocosolidario:b "
      "pdvmsgtrocosolidario:t255 guiacontroleentrega:b pdvcodbarrabalancaseisdigitospreco:b pdvtouch:b "
      "pdvalertatroco:b pdvexibirsaldodevedorpromissoria:b pdvvalorrecebidovazio:b rel_danfcasasdecimais:i "
      "pdvimprimirsaldodisponivelcliente:b pdvsenhafecharoperador:b pdvimportapagamentopedido:b "
      "clientepadraobalcao:i inserelivrocaixapedidobalcao:b baixarpedidoimportadolc:b "
      "pdvutilizadescontocodbarras:b pdvpesquisaf8avancadacodigobarrascomcampo1:b "
      "pdvsenhaadmcontasareceber:b utilizarbaixaestoquerestaurante:b pdvutilizaobservacaovendaextendida:b "
      "pdvobservacaoextendidapadrao:t5000 pdvcontasareceber:b pdvusaacrescimoformadepagamento:b "
      "enviarplanocontarecebimentolivrocaixa:b restocomdocumento:b restocomdatavencimentooriginal:b "
      "restocomdataemissaooriginal:b permitirvencimentoretroativoparcelaresto:b pdvpromissoriaprazomod02:b "
      "pdvperguntaimprimirdiretononao:b reduziricmsbasepiscofins:b pdvabrirsomenteoperadoraberto:b "
      "pdvdatanascimentoclienteobrigatoria:b pdvtelefoneclienteobrigatorio:b "
      "pdvfiltroformapagamentopedido:b pdvalertaclientebloqueado:t200 pdvalertaclientecompendencia:t200 "
      "utilizafarmaciapopular:b tipomovimentacaoformapagamentopedido:b calculacomissao:b comissaopedido:f "
      "imprimirguiacancelamento:b permitirlancaritensmesaconta:b mesafuncionario:b "
      "gravarobspedidocomandamobile:b imprimeguiatransfmesa:b "},
      {dm.TabConfiguracao2,
      "codconfiguracao:i pdvexibirclienteobservacaocupom:b pdvexibecodfichacliente:b "
      "pdvsolicitaloteaoinserirproduto:b pdvpermitelotenegativo:b pdvabrirgavetacomsenha:b "
      "pdvcodbalancaelgindt:b pdvnaoexibirclientebloqueado:b pdvalertapromoleveepague:b "
      "pdvalertamoleveepagueefetivar:b conferenciapdv:b pdvqrcodetefnatela:b pdvenviarfechamentoporemail:b "
      "pdvemailhost:t250 pdvemailport:t250 pdvemailuser:t250 pdvemailpass:t250 pdvemailssl:b "
      "pdvemaildestinatario:t500 pdv_email_enviarao_finalizarvenda:t250 pdvcomandatouchfpcredito:i "
      "pdvcomandatouchfpdebito:i pdvcomandatouchfppix:i pdvnaopermitirinseriritemmultiplicando:b "
      "pdvguiaretirada:b permitirprodutozerado:b exibiralertapromocaoporquantidade:b "
      "pdvtaxaentregaporbairro:b naopedirparaatualizarprecocadastro:b "
      "pdvnaoimportarpagamentocompromissoriapedido:b utlizarpermissaovendaaprazoclientepdv:b "
      "pdvconfirmaimpressaotef:b falarpdvtouch:b criarcontasareceberaoinformarclientesangria:b "
      "pdvfechamentoascegas:b pdvautoatendimento:b pdvjustificativacancelamentoautoatendimento:t60 "
      "fecharsemprecomopedido:b naoimprimirpedido:b naoimprimircomprovantetef:b "
      "apagarlivrocaixaaoimprotarpedido:b pdvpesquisaclientediretonotelefone:b senhaadm_abriroperador:b "
      "senhaadm_suprimento:b senhaadm_verificarsaldo:b senhaadm_fecharoperador:b senhaadm_sangria:b "
      "senhaadm_reimprimirfechamento:b pdvcodbalancaelgindtcodigo5:b "
      "pdvbaixaestoquesomenteaofinalizarvenda:b guiaproducaopdv:t255 "
      "permitirdescontotransformarpdvpedidonfce:b exibirprecorevendapmzf8pdv:b "
      "produtosmovimentadosnofechamento:b rest_quitar_todas_contas_a_receber_no_suprimento:b "
      "pdvinformavaloresproduto:b perguntarimprimircomprovantetef:b perguntarcupomdetroca:b "
      "autoatendimentomodelo2:b pdvpesquisaclientediretononome:b pdvimportacomandarapidadireto:b "
      "pdvf4alterarpreco:b conferenciaprodutosaofecharvenda:b pdvimprimirguiaentrega:b "
      "pdvtamanhofonteprodutocupom:i pdvrelpedido_exibir_desconto:b pdvrelpedido_exibir_acrescimo:b "
      "pdvpedidoduasvidas:b pdv_naoxibir_saldo_caixa_sangria:b pdvreceberduasvias:b pdvreabrirparcelas:b "
      "pdvsaldorestantereciboquitacao:b naoimportaracrescimoentrega:b pdv_exibeitens_reciboquitacao:b "
      "pdv_senhaadm_clientecrematraso:b pdv_permitetefcontasreceber:b "
      "pdv_motivocancelamentoitemobrigatorio:b gerarrelatorioprodutoscanceladosfechamento:b "
      "pdv_valorficoaberturacaixa:f pdv_senha_adm_visualizarvendas:b pdv_alerta_atualizacaooffline:i "
      "pdv_tempoinatividadecancelarvenda_autoatendimento:i pdv_alerta_tela_cheia:b "
      "pdv_tempoexibicaoalerta_autoatendimento:i pdv_adicionais_produto:b pdvtouchcolunasgrupo:i "
      "pdvtouchlinhasgrupo:i pdv_adicionais_colunas:i pdv_adicionais_linhas:i "
      "pdv_cadastrocliente_campos_facultativo:b tefsmartpos:b pdv_alterar_status_visor:b "
      "naoimprimirfechamentooperador:b aa_solicitar_cpf_iniciovenda:b aa_tirar_foto_iniciovenda:b "
      "aa_solicitar_telefone_iniciovenda:b aa_segundos_foto_iniciovenda:i "
      "aa_audiopersonalizado_iniciar:t100 capturavideo_habilitado:b pdvpromocaopagamentovalorporforma:b "
      "pdv_senhaadm_cancelaritem_importado:b importaritempossuieentrada:b "
      "atualizartotalpagamentoportotalprodutos:b "},
      {dm.QConfiguracaoNFCe,
      "codconfiguracao:i certificadocaminho:t250 certificadosenha:t250 certificadonumerodeserie:t250 "
      "certificadotipoemissao:t250 geralatualizarxml:b geralexibirerroschemas:b geralformatoalerta:t250 "
      "geralmodelodf:i geralversaodf:i geralidtoken:t250 geraltoken:t250 geralsalvar:b geralretiraracentos:b "
      "geralpathsalvar:t250 geralpathschemas:t250 webservicesuf:t250 webservicesambiente:t250 "
      "webservicesvisualizar:b webservicessalvarsoap:b webservicesajustaraut:b webservicesaguardar:t250 "
      "webservicestentativas:t250 webservicesintervalo:t250 arquivossalvar:b arquivospastamensal:b "
      "arquivosaddliteral:b arquivosemissaopathnfe:b arquivossalvarpathevento:b arquivossepararporcnpj:b "
      "arquivospathnfe:t250 arquivospathcan:t250 arquivospathinul:t250 arquivospathdpec:t250 "
      "arquivospathcce:t250 arquivospathevento:t250 emailhost:t250 emailport:t250 emailuser:t250 "
      "emailpass:t250 emailassunto:t250 emailssl:b emailmsg:t250 danftipo:t30 arquivosepararpormodelo:b "
      "senhacertificado:t30 qtdemcontigencia:i temposaidacontigencia:i naoentraremcontingencia:b "
      "viascontingencia:i exibirmsgalertaexcecao:b naoatualizarnotascontingencia:b "
      "motivopadraocancelamento:t100 certificadopfx:x senhapfx:t sincrono:b zipado:b "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.q.SQLText().left(40).toStdString());
    Roda(c.q);
    // The strings end with a blank, which would give an empty last entry; SkipEmptyParts drops it,
    // so the size is the true number of listed columns.
    const QStringList esperadas = QString::fromLatin1(c.colunas).split(u' ', Qt::SkipEmptyParts);
    // Has to hold before the loop, which reads Fields(i) for each listed position and would
    // otherwise go past the last field. It asks for at least as many and not for the same number,
    // because further columns may follow the listed ones.
    ASSERT_GE(c.q.FieldCount(), esperadas.size());
    // Fields are taken by position and not by name, so this loop also checks the order. A column
    // put in or left out in the middle shifts those after it, and the first failing index shows
    // where the shift begins.
    for (int i = 0; i < esperadas.size(); ++i) {
      const bv::db::Field& f = c.q.Fields(i);
      const QStringList e = esperadas[i].split(u':');
      const QString k = e[1].left(1);
      QString visto = f.FieldName().toLower() + u':' + tipo(f);
      // The size is added only where the list gives one. For "linhacupomtroca01:t40" the kind part
      // "t40" is longer than one character, so the field's size is appended and
      // "linhacupomtroca01:t" becomes "linhacupomtroca01:t40" if the size is 40. For "senhapfx:t"
      // nothing is appended and any size passes.
      if (k == u"t" && e[1].size() > 1) visto += QString::number(f.Size());
      EXPECT_EQ(visto, esperadas[i]) << i;
    }
  }
}

// Every column the look-ups declare is in their result, of its kind (b Boolean, i integer, f float, d date,
// h date and time, t text, x bytes), a text of its size where one is given, and read-only where marked "!"; the
// statements may carry more. A product's description, bar code and alternative codes are unbounded in the
// schema and never cut.
TEST_F(Catalogo, LookUpsHoldTheirDeclaredColumnsOfTheirKinds)
{
  // Unlike the mapping of the settings test, this one tells dates ("d") from values with a time
  // ("h"), which includes a time alone. Types that are not named again count as text, and the
  // widths of integers and the sorts of number are again taken together.
  const auto tipo = [](const bv::db::Field& f) -> QChar {
    using namespace bv::db;
    switch (f.DataType()) {
    case ftBoolean: return u'b';
    case ftSmallint:
    case ftInteger:
    case ftLargeint: return u'i';
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return u'f';
    case ftDate: return u'd';
    case ftTime:
    case ftDateTime:
    case ftTimeStamp: return u'h';
    case ftBlob:
    case ftGraphic: return u'x';
    default: return u't';
    }
  };
  // The queries here are selects, so they can be opened directly without the choice Roda makes.
  // The name is kept beside the query for the trace, which makes a failure easier to place than
  // the start of a statement would.
  const struct {
    const char* nome;
    bv::db::Query& q;
    const char* colunas;
  } casos[] = {
      {"QListaFormasPagamento", dm.QListaFormasPagamento,
       "codformapagamento:i descricao:t40 intervalo:i parcelas:i diasprimeiracobranca:i valoracrescimo:f "
       "porcentagemacrescimo:f valordesconto:f porcentagemdesconto:f viaadicional:i baixarlimite:b "
       "vendasemcadastro:b vendacomimpedimento:b ecf:b contasreceber:b cheque:b cartao:b vinculado:b "
       "tef:b comissao:f codplanodecontascaixa:i contasapagar:b pdvfpzlivrocaixa:b cartaopos:b "
       "pdvlivrocaixa:b codplanocontasaidaretaguarda:i codplanocontaentradaretaguarda:i "
       "tipotratamento:t codplanocontoreducaoz:i qtdparcelasaprazo:i geramovimentacaocartaoavista:b "
       "geramovimentacaocartaoaprazo:b vinculopgtocheque:b taxaadm:f intervaloextenso:b permitetroco:b "
       "naopermiteprecopromocao:b naofecharpedidoautomaticamente:b nomepagamentonfce:t60 troca:b "
       "numerodocartao:b pdvcontasareceberdireto:b enviarquitacaolivrocaixa:b crttef:i chavepix:t100 "
       "exibirqrcodenatela:b "},
      {"QListaVendas", dm.QListaVendas,
       "marcador:b codvenda:i numeronf:i numerocaixa:t4 dataemisao:d valortotalproduto:f "
       "descontoacrescimoproduto:f cliente:t65! valortotalnf:f status:t cnpjcpf:t18 datasaida:d horasaida:t8 "
       "chnfe:t50 nprot:t modelo:t2 serie:t3 codcliente:i xmotivo:t255! codcaixa:i codvendasubistituta:i! "},
      {"QListaVendasProdutos", dm.QListaVendasProdutos,
       "codprodutovenda:i! codproduto:i descricao:t quantidade:f! valorunitario:f! valortotal:f! "
       "sequencia:i! codvenda:i! statusatualizado:b! statusvisor:t10! "},
      {"QListaVendasPagamentos", dm.QListaVendasPagamentos,
       "formapagamento:t40 valorpago:f troco:f codpgtomovimentoecf:i codrespostatef:i "
       "codrespostatefcancelamento:i "},
      {"QMesaImportada", dm.QMesaImportada,
       "codpedido:i nome:t10! datahorafechamento:h datahoraabertura:h "},
      {"QVerificaVendaAberta", dm.QVerificaVendaAberta,
       "codvenda:i status:t "},
      {"QListaCaixa", dm.QListaCaixa,
       "codcaixa:i codmodeloserie:i numerocaixa:t4 "},
      {"QLocalizaProduto", dm.QLocalizaProduto,
       "codproduto:i descricao:t unidademedida:t10 quantidade:f comissao:f preco:f ipi:f peso:f cst:t3 "
       "cti:t3 cf:t10 iat:t1 ippt:t1 ncm:t10 aliquotaicms:f hash:t45 inativo:b codigobarra:t! codalternativoa:t "
       "codalternativob:t codalternativoc:t precorevenda:f precorevista:f precos:t150! "},
      {"QListaProduto", dm.QListaProduto,
       "codproduto:i descricao:t unidademedida:t10 quantidade:f comissao:f preco:f codigobarra:t tipo:t "
       "inativo:b vendafracionada:b codalternativoa:t codalternativob:t codalternativoc:t "
       "solicitarprecovendapdv:b registraritenscompostoindividualmente:b precorevenda:f "},
      {"QListaProduto1", dm.QListaProduto1,
       "codproduto:i! codigobarra:t descricao:t unidademedida:t10 quantidade:f preco:f inativo:b "
       "codalternativoa:t! codalternativob:t! codalternativoc:t! precorevenda:f precorevista:f "},
      {"QLocalizaCodigoBarraConsulta", dm.QLocalizaCodigoBarraConsulta,
       "codproduto:i descricao:t preco:f codigobarra:t quantidade:f fatorbaixa:i! "},
      {"QLocalizaCodigoConsulta", dm.QLocalizaCodigoConsulta,
       "codproduto:i descricao:t quantidade:f preco:f codigobarra:t "},
      {"QFatorBaixaCodBarras", dm.QFatorBaixaCodBarras,
       "fatorbaixa:i campo1:t50 indicedesconto:f "},
      {"QVerificaQuantidadeMaxima", dm.QVerificaQuantidadeMaxima,
       "quantidademaxima:f! "},
      {"QLocalizaItemVendaPorCodigoBarra", dm.QLocalizaItemVendaPorCodigoBarra,
       "codprodutovenda:i codproduto:i codigobarra:t descricao:t! quantidade:f statusatualizado:b "},
      {"QProdutosReceita", dm.QProdutosReceita,
       "codprodutoorigem:i quantidade:f precoreceita:f unidademedida:t10! descricao:t! "},
      {"QListaProdutoAutoAtendimentoMod2", dm.QListaProdutoAutoAtendimentoMod2,
       "codproduto:i codigodoproduto:t16! descricao:t unidademedida:t10 preco:f fotonobanco:x quantidade:f! "
       "posicao:i "},
      {"QCliente", dm.QCliente,
       "codcliente:i cnpjcpf:t18 isuf:t10! razaosocialnome:t65 telefone:t14 cep:t9 logradouro:t41 numero:t "
       "complemento:t40 bairro:t41 codigomunicipio:i! nomecidade:t41! uf:t2! codpais:i! nomepais:t10! "},
      {"QVerificaCliente", dm.QVerificaCliente,
       "codcliente:i inativo:b email:t1000 cnpjcpf:t18 razaosocialnome:t65 codcidade:i permitirvenderaprazo:b "
       "qtdemaberto:i! verificalimitepdv:b "},
      {"QSaldoDisponivelCliente", dm.QSaldoDisponivelCliente,
       "disponivel:f! emaberto:f! limitecalculado:f "},
      {"QValidaSenhaCliente", dm.QValidaSenhaCliente,
       "codcliente:i solicitasenhaprazo:b senhaprazo:t10 "},
      {"QVendedor", dm.QVendedor,
       "codvendedor:i nome:t41 "},
      {"QAbrirGaveta", dm.QAbrirGaveta,
       "abrirgaveta:b! "},
      {"QPromoRecibo", dm.QPromoRecibo,
       "codpromocao:i descricao:t50 utilizavalorminimocupom:b utilizaqtdminimaitem:b valorminimocupom:f "
       "qtdminimaitem:f promoreciboumcupomparacadavalorminimo:b imprimircupomacadaitem:b "},
      {"QPromoValorVenda", dm.QPromoValorVenda,
       "codvenda:i valortotalnf:f "},
      {"QPromoQtdProdutos", dm.QPromoQtdProdutos,
       "qtdprodutos:f! "},
      {"QValidaNumeroCaixa", dm.QValidaNumeroCaixa,
       "codcaixa:i numerocaixa:t4 numeroserieimpressora:t30 modelo:t30 marca:t30 datacadastro:d "
       "codmodeloserie:i status:t50 codvenda:t15 modeloimpressoragaveta:t portaimpressoragaveta:t "
       "tamanhofontelistaprodutos:i negritofontelistaprodutos:b diaaberto:b datadiaaberto:h "
       "operadoraberto:b codfuncionarioaberturadia:i dataultimaabertura:d numeroloja:t4 emcontigencia:b "
       "datahoraentradacontigencia:h qtdemcontigencia:i atualizarcontigencia:b "},
      {"QMovimentoEmail", dm.QMovimentoEmail,
       "codmovimentoacumulado:i codcaixa:i codfuncionario:i datainicial:h datafinal:h saldofinal:f "
       "supervisor:b exportado:b nome:t41! numerocaixa:t4! "},
      {"QConfiguracaoFormulario", dm.QConfiguracaoFormulario,
       "codconfiguracaoformulario:i codfuncionario:i formulario:t50 lista:x tamanhofonte:i "
       "codigoultimaordenacao:i "},
      {"QAlertaAliquotaInvalida", dm.QAlertaAliquotaInvalida,
       "codigo:i! "},
      {"QAlertaNaoConfiguradoST", dm.QAlertaNaoConfiguradoST,
       "codigo:i! "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bv::db::Query& q = c.q;
    q.Close();
    // The same values as in Roda plus a case for dates, which QListaVendas needs for its period.
    // As there, the values need not find any row, because the test looks at the fields and not at
    // the contents.
    for (int i = 0; i < q.ParamCount(); ++i) {
      bv::db::Param& p = q.GetParams()[i];
      switch (p.DataType()) {
      case bv::db::ftInteger: p.SetAsInteger(10); break;
      case bv::db::ftFloat: p.SetAsFloat(2); break;
      case bv::db::ftBoolean: p.SetAsBoolean(false); break;
      case bv::db::ftDate: p.SetAsDate(bv::Date()); break;
      default: p.SetAsString(QStringLiteral("%")); break;
      }
    }
    // An ASSERT, because the fields of a query that failed to open say nothing. It ends the whole
    // test, so the cases after the failing one are not reached in that run.
    ASSERT_NO_THROW(q.Open());
    // Columns are looked up by name and not by position, so neither a different order nor extra
    // columns make this test fail. That sets it apart from the settings test, where the position
    // counts.
    for (const QString& e : QString::fromLatin1(c.colunas).split(u' ', Qt::SkipEmptyParts)) {
      const QString nome = e.section(u':', 0, 0);
      QString esperado = e.section(u':', 1, 1);
      // The mark has to be read and cut off before the kind and size are used. "cliente:t65!"
      // gives the name "cliente" and the rest "t65!"; after the cut "t65" is left, with kind "t"
      // and size 65. With the mark still there, "65!" would not convert to a number and toInt
      // would give 0.
      const bool leitura = esperado.endsWith(u'!');
      if (leitura) esperado.chop(1);
      const bv::db::Field* f = q.FindField(nome);
      // Stops the test when the column is absent, because the lines below go through the pointer.
      ASSERT_NE(f, nullptr) << nome.toStdString();
      EXPECT_EQ(tipo(*f), esperado.at(0)) << nome.toStdString();
      // "t" alone leaves the size unchecked, which is how the unbounded texts such as descricao
      // are listed; "t10" demands exactly 10.
      if (esperado.size() > 1) EXPECT_EQ(f->Size(), esperado.mid(1).toInt()) << nome.toStdString();
      // Checked in one direction only: a marked column must be read-only, while a column without
      // the mark may be either.
      if (leitura) EXPECT_TRUE(f->ReadOnly()) << nome.toStdString() << " can be edited";
    }
  }
}

// Checks the three rules of the payment list together: which forms are left out, which number each
// form gets and that the list follows that number.
TEST_F(Catalogo, FormsOfPaymentByRank)
{
  // Three rows must not appear: Fiado has the name 'Sem pagamento', Vale has no name at all, and
  // Oculta is not shown at the till. Cheque is there for the edge between null and empty: its name
  // is '', which is neither null nor 'Sem pagamento', so it stays in the list.
  Executa(*dm.GetConn(), R"(
    delete from formapagamento;
    insert into formapagamento (codformapagamento, descricao, posicao, nomepagamentonfce, exibirpdv) values
      (1, 'Pix', null, 'Pagamento Instantâneo (PIX)', true),
      (2, 'Dinheiro', null, 'Dinheiro', true),
      (3, 'Cartão', 7, 'Cartão de Crédito', true),
      (4, 'Boleto', null, 'Boleto Bancário', true),
      (5, 'Fiado', null, 'Sem pagamento', true),
      (6, 'Vale', null, null, true),
      (7, 'Oculta', null, 'Outros', false),
      (8, 'Cheque', null, '', true);)");
  // The numbering runs over the rows that pass the conditions, before fixed ranks replace some of
  // the numbers. By description that is Boleto 1, Cartão 2, Cheque 3, Dinheiro 4, Pix 5; Cartão
  // then takes its position 7 and Dinheiro takes 0. The numbers 2 and 4 are therefore missing from
  // the result and are not given to other forms.
  Roda(dm.QListaFormasPagamento);
  QStringList formas;
  // Description and rank are joined into one text per row, so a single comparison covers the order
  // of the rows and their numbers.
  for (dm.QListaFormasPagamento.First(); !dm.QListaFormasPagamento.Eof(); dm.QListaFormasPagamento.Next())
    formas << dm.QListaFormasPagamento.FieldByName("descricao").AsString() + "=" +
                  dm.QListaFormasPagamento.FieldByName("rank").AsString();
  // Dinheiro 0; the rest numbered by description among the listed forms (Boleto 1, Cartão 7 by its
  // position, Cheque 3, Dinheiro, Pix 5).
  EXPECT_EQ(formas, QStringList({"Dinheiro=0", "Boleto=1", "Cheque=3", "Pix=5", "Cartão=7"}));
}

// Opens the sales list once for each of three document models and checks where the status, key,
// protocol and reason are taken from: the nfce row for models "65" and "0", the xmlsat row for
// model "59".
TEST_F(Catalogo, SalesViewerReportsTheDocumentOfEachModel)
{
  // Rows that point at others are deleted before the rows they point at: items, payments and
  // documents, then sales, then tills, then model series. Sale 12 names sale 10 as its origin and
  // is dated 30 days back, so it lies outside the period asked for and can show up only as the
  // substitute of sale 10. Sale 11 gets a customer whose name is empty, while sales 10 and 13 have
  // no customer.
  Executa(*dm.GetConn(), R"(
    delete from produtovenda; delete from pgtomovimentoecf; delete from nfce; delete from xmlsat;
    delete from venda; delete from caixa; delete from modeloserie;
    insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', '1'), (2, '59', '1'), (3, '0', '1');
    insert into caixa (codcaixa, codmodeloserie, numerocaixa) values (5, 1, '005'), (6, 2, '006'), (7, 3, '007');
    insert into venda (codvenda, codmodeloserie, codcaixa, dataemisao) values
      (10, 1, 5, current_date), (11, 2, 6, current_date), (13, 3, 7, current_date);
    insert into venda (codvenda, codmodeloserie, codcaixa, dataemisao, codvendaorigemcontigencia) values
      (12, 1, 5, current_date - 30, 10);
    insert into nfce (codvenda, status, chnfe, nprot, xmotivo) values
      (10, 'Autorizada', '35261211222333000181650010000000771000000771', '135260000000001', 'Autorizado o uso'),
      (13, 'Contingência', '35261211222333000181650010000000781000000781', '135260000000002',
       'Emitida em contingência');
    insert into xmlsat (codvenda, status, chaveacesso, codigoderetorno) values (11, 'Emitido', 'CFe3526', 6000);
    delete from cliente where codcliente = 90;
    insert into cliente (codcliente, razaosocialnome) values (90, '');
    update venda set codcliente = 90 where codvenda = 11;)");
  // Opens the list for one model series and one till. The period from yesterday to tomorrow takes
  // in the sales dated current_date and leaves out sale 12. The query is closed first because the
  // test calls this three times with other values.
  auto abre = [&](int modeloserie, int caixa) {
    auto& q = dm.QListaVendas;
    q.Close();
    q.ParamByName("codmodeloserie").SetAsInteger(modeloserie);
    q.ParamByName("codcaixa").SetAsInteger(caixa);
    q.ParamByName("d1").SetAsDate(bv::Date() - 1);
    q.ParamByName("d2").SetAsDate(bv::Date() + 1);
    q.Open();
  };
  abre(1, 5);
  // One row and not two: sale 12 belongs to the same series and till but lies outside the period.
  // As an ASSERT it also makes sure that the field checks below read a real row.
  ASSERT_EQ(dm.QListaVendas.RecordCount(), 1);
  EXPECT_EQ(dm.QListaVendas.FieldByName("status").AsString(), "Autorizada");
  EXPECT_EQ(dm.QListaVendas.FieldByName("nprot").AsString(), "135260000000001");
  EXPECT_EQ(dm.QListaVendas.FieldByName("xmotivo").AsString(), "Autorizado o uso");
  // The number comes from sale 12, whose codvendaorigemcontigencia is 10, although that sale is
  // not listed itself.
  EXPECT_EQ(dm.QListaVendas.FieldByName("codvendasubistituta").AsInteger(), 12);
  // Sale 10 was inserted without a customer; the list supplies this text in place of a null.
  EXPECT_EQ(dm.QListaVendas.FieldByName("cliente").AsString(), "Não Informado");
  abre(2, 6);
  ASSERT_EQ(dm.QListaVendas.RecordCount(), 1);
  // From here the values come from the xmlsat row: chaveacesso appears as chnfe and
  // codigoderetorno, inserted as the number 6000, is read as text in nprot. There is no reason
  // text for this model, so xmotivo is empty.
  EXPECT_EQ(dm.QListaVendas.FieldByName("status").AsString(), "Emitido");
  EXPECT_EQ(dm.QListaVendas.FieldByName("chnfe").AsString(), "CFe3526");
  EXPECT_EQ(dm.QListaVendas.FieldByName("nprot").AsString(), "6000");
  EXPECT_EQ(dm.QListaVendas.FieldByName("xmotivo").AsString(), "");
  // No sale names sale 11 as its origin, so the column has to be null and not some number.
  EXPECT_TRUE(dm.QListaVendas.FieldByName("codvendasubistituta").IsNull());
  // A customer whose name is empty text reads as none.
  EXPECT_EQ(dm.QListaVendas.FieldByName("cliente").AsString(), "Não Informado");
  // Model "0" reads the NFC-e's columns as model "65" does.
  abre(3, 7);
  ASSERT_EQ(dm.QListaVendas.RecordCount(), 1);
  EXPECT_EQ(dm.QListaVendas.FieldByName("status").AsString(), "Contingência");
  EXPECT_EQ(dm.QListaVendas.FieldByName("chnfe").AsString(), "35261211222333000181650010000000781000000781");
  EXPECT_EQ(dm.QListaVendas.FieldByName("nprot").AsString(), "135260000000002");
  EXPECT_EQ(dm.QListaVendas.FieldByName("xmotivo").AsString(), "Emitida em contingência");
}

// The setting is a row in the database that the statements read themselves, so the same queries
// are run under both values with nothing changed in the program.
TEST_F(Catalogo, ProductListsHonourTheSaleableOnlySetting)
{
  // Only product 1 is of the class 'Comercializável'; the other two have a different class each,
  // so the condition must compare with that one class and not just leave out a single other. Each
  // product has one bar code, so the joins give one row per product.
  Executa(*dm.GetConn(), R"(
    delete from codigobarra; delete from produtovenda; delete from produto;
    insert into produto (codproduto, descricao, unidademedida, classe, preco) values
      (1, 'Café', 'UN', 'Comercializável', 5), (2, 'Farinha (insumo)', 'KG', 'Matéria-Prima', 3),
      (3, 'Sacola', 'UN', 'Uso e Consumo', 1);
    insert into codigobarra (codproduto, codigobarra) values (1, '789100'), (2, '789200'), (3, '789300');)");
  for (bool somente : {false, true}) {
    SCOPED_TRACE(somente);
    // The update has no condition and relies on a settings row being there. Without one the
    // subselect in the lists would be null, "is true" would not hold, and the second round would
    // still return three products.
    Executa(*dm.GetConn(), somente ? "update configuracao set pdvsomentecomercializavel = true"
                    : "update configuracao set pdvsomentecomercializavel = false");
    const QStringList esperado =
        somente ? QStringList({"Café"}) : QStringList({"Café", "Farinha (insumo)", "Sacola"});
    auto& l = dm.QLocalizaProduto;
    Roda(l);
    // Compared without sorting, since QLocalizaProduto carries an index on descricao. The two
    // lists below are sorted by Coluna, because the order of their rows is not what is checked
    // here.
    EXPECT_EQ(Coluna(l, "descricao"), esperado);
    Roda(dm.QListaProduto);
    EXPECT_EQ(Coluna(dm.QListaProduto, "descricao", true), esperado);
    auto& l1 = dm.QListaProduto1;
    // The parameters are set by hand because the values of Roda would empty this list: it compares
    // the bar code by equality, which "%" does not meet, and it would ask for the product with
    // code 10. An empty text switches its condition off.
    l1.Close();
    l1.ParamByName("quatrocasas").SetAsBoolean(true);
    for (const char* p :
         {"codigobarra", "descricao", "codalternativoa", "codalternativob", "codalternativoc"})
      l1.ParamByName(p).SetAsString("");
    // The condition on the code applies only above 0, so 0 means any product.
    l1.ParamByName("codproduto").SetAsInteger(0);
    l1.Open();
    EXPECT_EQ(Coluna(l1, "descricao", true), esperado);
  }
  // The last round leaves the setting at true; this puts it back to false so that the restriction
  // does not stay in the table. The loop uses only EXPECT, so a failed comparison does not skip
  // this line.
  Executa(*dm.GetConn(), "update configuracao set pdvsomentecomercializavel = false");
}

// The search edit's look-up list comes in the order of the descriptions, whatever order the table keeps.
TEST_F(Catalogo, TheProductLookUpIsKeptInTheOrderOfTheDescriptions)
{
  // The descriptions run against both the codes and the order of insertion: alphabetically the
  // products are 2, 3, 1. A list that merely kept the order of the table would start with Zebra
  // and fail.
  Executa(*dm.GetConn(), R"(
    delete from produtoorigemfinal; delete from codigobarra; delete from produtovenda; delete from produto;
    insert into produto (codproduto, descricao, unidademedida) values (1, 'Zebra', 'UN'), (2, 'Arroz', 'KG'),
      (3, 'Mel', 'UN');)");
  Roda(dm.QLocalizaProduto);
  // Read without sorting, as the order itself is under test. The statement text has no "order by",
  // so the result depends on the query's index on descricao.
  EXPECT_EQ(Coluna(dm.QLocalizaProduto, "descricao"), QStringList({"Arroz", "Mel", "Zebra"}));
}

// A composite product's parts come in the order of the recipe's rows, whatever order the table keeps them in.
TEST_F(Catalogo, TheRecipeComesInTheOrderOfItsRows)
{
  // The order expected is that of codprodutoorigemfinal: 10 is Presunto, 20 is Pão and 30 is
  // Queijo. The rows go in as 30, 10, 20, and the product codes would give Pão, Queijo, Presunto,
  // so each other likely order gives a different list.
  Executa(*dm.GetConn(), R"(
    delete from produtoorigemfinal; delete from codigobarra; delete from produtovenda; delete from produto;
    insert into produto (codproduto, descricao, unidademedida) values
      (1, 'Pão', 'UN'), (2, 'Queijo', 'KG'), (3, 'Presunto', 'KG'), (9, 'Misto', 'UN');
    insert into produtoorigemfinal (codprodutoorigemfinal, codprodutoorigem, codprodutofinal, quantidade) values
      (30, 2, 9, 0.04), (10, 3, 9, 0.05), (20, 1, 9, 1);)");
  // The parameter is set here and not by Roda, which would ask for product 10, while the recipe
  // belongs to product 9.
  auto& q = dm.QProdutosReceita;
  q.Close();
  q.ParamByName("Codproduto").SetAsInteger(9);
  q.Open();
  // Neither the products' order, the rows' insertion order nor the descriptions' order.
  EXPECT_EQ(Coluna(q, "descricao"), QStringList({"Presunto", "Pão", "Queijo"}));
  // Leaves no recipe row pointing at these products. ProductListsHonourTheSaleableOnlySetting
  // deletes the products without emptying this table first, so rows left here would be in its way.
  Executa(*dm.GetConn(), "delete from produtoorigemfinal");
}

// The catalogue's statements that run as the module writes them, compared whole: a changed condition or
// column that still runs on the fixtures is caught here. (The product list, the recipe, the item
// cancellation, the sales viewer's list and the customer's balance differ on purpose and are driven above
// and below.)
TEST_F(Catalogo, StatementsKeptAsWrittenAreTheirTextsWhole)
{
  // Each expected text is written with single blanks and no line breaks, as simplified() leaves
  // it. The literals are joined by the compiler, so a blank at the end of a line is part of the
  // statement. Whoever changes one of these statements in the module has to change its text here
  // as well.
  const struct {
    bv::db::Query* q;
    const char* sql;
  } casos[] = {
      {&dm.QListaFormasPagamento,
       "SELECT case when fp.posicao is not null then fp.posicao when fp.descricao='Dinheiro' then '0' "
       "else row_number() over (order by fp.descricao) end AS RANK, fp.codformapagamento, fp.descricao, "
       "fp.intervalo, fp.parcelas, fp.diasprimeiracobranca, fp.valoracrescimo, fp.porcentagemacrescimo, "
       "fp.valordesconto, fp.porcentagemdesconto, fp.viaadicional, fp.baixarlimite, fp.vendasemcadastro, "
       "fp.vendacomimpedimento, fp.ecf, fp.contasreceber, fp.cheque, fp.cartao, fp.vinculado, fp.tef, "
       "fp.comissao, fp.codplanodecontascaixa, fp.contasapagar, fp.pdvfpzlivrocaixa, fp.cartaopos, "
       "fp.pdvlivrocaixa, fp.codplanocontasaidaretaguarda, fp.codplanocontaentradaretaguarda, "
       "fp.tipotratamento, fp.codplanocontoreducaoz, fp.qtdparcelasaprazo, "
       "fp.geramovimentacaocartaoavista, fp.geramovimentacaocartaoaprazo, fp.vinculopgtocheque, "
       "fp.taxaadm, fp.intervaloextenso, fp.permitetroco, fp.naopermiteprecopromocao, "
       "fp.naofecharpedidoautomaticamente, fp.nomepagamentonfce, fp.troca, fp.numerodocartao, "
       "fp.pdvcontasareceberdireto, fp.enviarquitacaolivrocaixa, fp.crttef, fp.chavepix, "
       "fp.exibirqrcodenatela FROM formapagamento fp where nomepagamentonfce <> 'Sem pagamento' and "
       "nomepagamentonfce is not null and exibirpdv is TRUE order by rank"},
      {&dm.QListaVendasProdutos,
       "SELECT p.codproduto, pv.codprodutovenda, pv.codvenda, pv.sequencia, p.descricao, pv.quantidade, "
       "p.unidademedida, pv.valorunitario, pv.valortotal, pv.statusatualizado, pv.statusvisor FROM "
       "produto p INNER JOIN produtovenda pv ON pv.codproduto=p.codproduto WHERE pv.codvenda = :codvenda"},
      {&dm.QListaVendasPagamentos,
       "SELECT PG.FORMAPAGAMENTO, PG.VALORPAGO, PG.TROCO, PG.codpgtomovimentoecf, pg.CodRespostaTef, "
       "pg.CodRespostaTefCancelamento FROM PGTOMOVIMENTOECF PG WHERE CODVENDA =:CODVENDA and cancelado = "
       "false"},
      {&dm.QMesaImportada,
       "select p.codpedido, m.nome, p.datahorafechamento, p.datahoraabertura from pedido p inner join "
       "mesa m on m.codmesa = p.codmesa where codvenda =:codvenda"},
      {&dm.QVerificaVendaAberta,
       "select v.codvenda, n.status from venda v left join nfce n on n.codvenda=v.codvenda where "
       "v.codvenda=:codvenda"},
      {&dm.QListaCaixa,
       "select c.codcaixa, c.codmodeloserie, c.numerocaixa from caixa c where c.codmodeloserie > 0"},
      {&dm.QLocalizaProduto,
       "SELECT p.codproduto, p.descricao, p.unidademedida, case when :quatrocasas is true then "
       "cast(p.quantidade as numeric(20,4)) else cast(p.quantidade as numeric(20,2)) end as quantidade, "
       "p.comissao, p.preco, p.precorevenda, p.precorevista, cast (:texto1 || ': R$ ' || "
       "coalesce((p.preco::NUMERIC(20,2)),0) || ' ' || :texto2 || ': R$ ' || "
       "coalesce((p.precorevenda::NUMERIC(20,2)),0) || ' ' || :texto3 || ': R$ ' || "
       "coalesce((p.precorevista::NUMERIC(20,2)),0) as varchar(150)) AS PRECOS, p.ipi, p.peso, p.cst, "
       "p.cti, p.cf, p.iat, p.ippt, p.ncm, p.aliquotaicms, p.hash, p.inativo, (CASE WHEN "
       "LENGTH(cb.codigobarra)>0 THEN cb.codigobarra ELSE cast(p.codproduto as varchar) END) as "
       "codigobarra, p.codalternativoa, p.codalternativob, p.codalternativoc FROM produto p LEFT JOIN "
       "(SELECT DISTINCT ON(codproduto) codproduto, codigobarra FROM codigobarra) cb ON "
       "cb.codproduto=p.codproduto WHERE (p.descricao ILIKE :p1 or case when :codalternativoa = 'sim' "
       "then p.codalternativoa ILIKE :p1 end or case when :codalternativob = 'sim' then "
       "p.codalternativob ILIKE :p1 end or case when :codalternativoc = 'sim' then p.codalternativoc "
       "ILIKE :p1 end) and case when (select pdvsomentecomercializavel from configuracao) is true then "
       "p.classe = 'Comercializável' else true end"},
      {&dm.QListaProduto1,
       "select distinct on (p.codproduto) p.codproduto, cb.codigobarra, p.descricao, p.unidademedida, "
       "case when :quatrocasas is true then cast(p.quantidade as numeric(20,4)) else cast(p.quantidade "
       "as numeric(20,2)) end as quantidade, p.preco, p.inativo, p.codalternativoa, p.codalternativob, "
       "p.codalternativoc, p.precorevenda, p.Precorevista from produto p left join codigobarra cb on "
       "p.codproduto = cb.codproduto where case when (select pdvsomentecomercializavel from "
       "configuracao) is true then p.classe = 'Comercializável' else true end and case when :codigobarra "
       "<> '' then upper(cb.codigobarra) = upper(:codigobarra) else true end and case when :descricao <> "
       "'' then p.descricao ilike :descricao else true end and case when :codproduto > 0 then "
       "p.codproduto = :codproduto else true end and case when :codalternativoa <> '' then "
       "p.codalternativoa ilike :codalternativoa else true end and case when :codalternativob <> '' then "
       "p.codalternativob ilike :codalternativob else true end and case when :codalternativoc <> '' then "
       "p.codalternativoc ilike :codalternativoc else true end"},
      {&dm.QLocalizaCodigoBarraConsulta,
       "SELECT p.codproduto, p.descricao, p.quantidade, preco, cb.codigobarra, cb.fatorbaixa FROM "
       "produto p LEFT JOIN ( SELECT DISTINCT (codproduto) codproduto, codigobarra, fatorbaixa FROM "
       "codigobarra ) cb ON cb.codproduto = p.codproduto WHERE UPPER(cb.codigobarra) "
       "=UPPER(:codigobarra)"},
      {&dm.QLocalizaCodigoConsulta,
       "SELECT p.codproduto, p.descricao, p.quantidade, preco, cb.codigobarra FROM produto p LEFT JOIN "
       "(SELECT DISTINCT ON(codproduto) codproduto, codigobarra FROM codigobarra) cb ON "
       "cb.codproduto=p.codproduto WHERE p.codproduto =:codproduto"},
      {&dm.QFatorBaixaCodBarras,
       "select CB.fatorbaixa, cb.indicedesconto, cb.campo1 from codigobarra cb where "
       "upper(cb.codigobarra)= upper(:codigobarra)"},
      {&dm.QVerificaQuantidadeMaxima,
       "select COALESCE(p.quantidademaxima,0) as quantidademaxima from produto p where p.codproduto "
       "=:codproduto"},
      {&dm.QLocalizaItemVendaPorCodigoBarra,
       "select pv.codprodutovenda, pv.codigobarra, pv.codproduto, p.descricao, pv.quantidade, "
       "pv.statusatualizado from produtovenda pv inner join produto p on p.codproduto = pv.codproduto "
       "where pv.codvenda =:codvenda and pv.codigobarra = :codigobarra and pv.statusatualizado is null"},
      {&dm.QListaProdutoAutoAtendimentoMod2,
       "select p.codproduto, cast(('Cód.: ' || cast(p.codproduto as varchar(7))) as varchar(16)) as "
       "codigodoproduto, p.descricao, p.unidademedida, p.preco, p.fotonobanco, cast(p.quantidade as "
       "numeric(10,2)) as quantidade, p.posicao from produto p where exibirautoatendimento = true order "
       "by case when coalesce(posicao,0)>=0 then posicao else codproduto end"},
      {&dm.QCliente,
       "select c.codcliente, c.cnpjcpf, CAST('' AS VARCHAR(10)) as isuf, c.razaosocialnome, c.telefone, "
       "c.cep, c.logradouro, c.numero, c.complemento, c.bairro, cid.codigomunicipio, cid.nomecidade, "
       "cid.uf, 1058 as codpais, CAST('BRASIL' AS varchar(10)) as nomepais from cliente c left join "
       "cidade cid on cid.codcidade=c.codcidade where c.codcliente =:codcliente"},
      {&dm.QVerificaCliente,
       "select codcliente, inativo, EMAIL, cnpjcpf, razaosocialnome, codcidade, permitirvenderaprazo, "
       "verificalimitepdv, (select count(*) from contasareceber e where e.codcliente=:codcliente and "
       "e.datavencimento < current_date and e.datarecebido is null) as qtdemaberto from cliente where "
       "codcliente=:codcliente"},
      {&dm.QValidaSenhaCliente,
       "select codcliente, solicitasenhaprazo, senhaprazo from cliente where codcliente =:codcliente"},
      {&dm.QVendedor,
       "select v.codvendedor, v.nome from vendedor v where v.codvendedor=:codvendedor"},
      {&dm.QAtualizaTrocoVenda,
       "UPDATE VENDA SET trocovenda = ( select sum(troco) from pgtomovimentoecf where cancelado is false "
       "and codvenda =:CODVENDA ) WHERE CODVENDA =:CODVENDA"},
      {&dm.QAtualizaQTDProdutoVenda,
       "update produtovenda set quantidade=:quantidade, valortotal = "
       "(:quantidade*valorunitario)::NUMERIC(10,2) where sequencia =:sequencia"},
      {&dm.QAtualizaClienteObservacaovenda,
       "update venda set informacaocomplementaradicional =COALESCE(informacaocomplementaradicional,'') "
       "|| ' Código Cliente : ' || cast(c.codcliente as VARCHAR(10)) || ' Nome Cliente: ' || "
       "c.razaosocialnome from cliente c where c.codcliente =venda.codcliente and "
       "venda.codvenda=:codvenda"},
      {&dm.QAtualizaPrecoProduto,
       "update produto set preco =:preco where codproduto=:codproduto"},
      {&dm.QAbrirGaveta,
       "select fp.abrirgaveta from pgtomovimentoecf pg inner join formapagamento fp on "
       "fp.codformapagamento=pg.codformapagamento where pg.codvenda=:codvenda and fp.abrirgaveta is TRUE "
       "group by fp.abrirgaveta"},
      {&dm.QPromoRecibo,
       "select pr.codpromocao, pr.descricao, pr.utilizavalorminimocupom, pr.utilizaqtdminimaitem, "
       "pr.valorminimocupom, pr.qtdminimaitem, pr.promoreciboumcupomparacadavalorminimo, "
       "pr.imprimircupomacadaitem from promocao pr where pr.tipopromocao = 'Imp. Recibo S/ Troca de "
       "Preço' and pr.status is TRUE"},
      {&dm.QPromoValorVenda,
       "select v.codvenda, v.valortotalnf from venda v where v.codvenda =:codvenda"},
      {&dm.QPromoQtdProdutos,
       "select sum(pv.quantidade) as qtdprodutos from produtovenda pv inner join promocaoproduto pp on "
       "pp.codproduto=pv.codproduto where pv.codvenda =:codvenda and pv.statusatualizado is null and "
       "pp.codpromocao =:codpromocao"},
      {&dm.QAplicaPromoCupomVenda,
       "update venda set codpromocao =:codpromocao, qtdcupompromocao =:qtdcupompromocao, "
       "qtdimpressaocupompromorecibo =:qtdimpressaocupompromorecibo where codvenda =:codvenda"},
      {&dm.QValidaNumeroCaixa,
       "select * from caixa c where c.codcaixa <> :codcaixa and (c.codmodeloserie = :codmodeloserie or "
       "c.numerocaixa = :numerocaixa)"},
      {&dm.QMovimentoEmail,
       "select m.*, f.nome, c.numerocaixa from movimentoacumulado m inner join funcionario f on "
       "f.codfuncionario=m.codfuncionario inner join caixa c on c.codcaixa = m.codcaixa where "
       "m.codmovimentoacumulado =:codmovimento"},
      {&dm.QConfiguracaoFormulario,
       "SELECT * FROM configuracaoformulario WHERE CODFUNCIONARIO=:CODFUNCIONARIO"},
      {&dm.QListaPlanoConta,
       "select codplanoconta,descicao from planoconta"},
      {&dm.QAlertaAliquotaInvalida,
       "select c.codigo from aliquotaecf a inner JOIN cfop c on c.codcfop=a.codcfopsaida where c.codigo "
       "= 5403"},
      {&dm.QAlertaNaoConfiguradoST,
       "select c.codigo from aliquotaecf a inner JOIN cfop c on c.codcfop=a.codcfopsaida where c.codigo "
       "= 5405"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sql);
    // simplified() trims the ends and turns each run of white space into one blank, so a new
    // layout of a statement does not matter, but letter case and "=:codigo" against "= :codigo"
    // do. Runs of blanks inside quoted text are joined as well and so go unnoticed. The expected
    // text is read as UTF-8 because some statements hold accented letters, as in
    // 'Comercializável'.
    EXPECT_EQ(c.q->SQLText().simplified(), QString::fromUtf8(c.sql));
  }
}

// What a customer may still buy on credit: his limit less the instalments still open. An instalment a
// partial settlement closed is owed through its remainder row only, so it is not counted twice.
TEST_F(Catalogo, TheCustomersBalanceCountsEachOpenDebtOnce)
{
  // Customer 901 has plain debts: 100 and 50.5 are open, and the third is fully received and adds
  // nothing, so 500 - 150.5 = 349.5. Customer 902 settled two instalments of 12.60 with 10 paid,
  // which leaves 25.20 - 10 = 15.20 in row 9023, the remainder that points back to group 9021.
  // Counting the closed rows too would add 2.60 and 12.60, making 30.40 owed and 69.60 free.
  Executa(*dm.GetConn(), R"(
    delete from contasareceber where codcliente in (901, 902);
    delete from cliente where codcliente in (901, 902);
    insert into cliente (codcliente, razaosocialnome, limite, limitecalculado) values
      (901, 'Ana', 500, 450), (902, 'Cris', 100, 90);
    insert into contasareceber (codcliente, valor, valorrecebido) values
      (901, 100, 0), (901, 50.5, 0), (901, 70, 70);
    insert into contasareceber (codcontasarecebeer, codcliente, documento, valor, valorrecebido, situacao,
      grupoquitacaoresto, resto) values (9021, 902, '7/1', 12.60, 10, '1', 9021, null),
      (9022, 902, '7/2', 12.60, 0, '1', 9021, null), (9023, 902, 'R 7/1', 15.20, 0, '0', null, 9021);)");
  const struct {
    int codcliente;
    // The stored limitecalculado differs from limite in both customers on purpose of the check:
    // the free amount has to come from limite, 500 and not 450, while limitecalculado is passed
    // through as it is stored.
    double disponivel, emaberto, limitecalculado;
  } casos[] = {{901, 349.5, 150.5, 450}, {902, 84.8, 15.2, 90}};
  auto& q = dm.QSaldoDisponivelCliente;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codcliente);
    q.Close();
    q.ParamByName("codcliente").SetAsInteger(c.codcliente);
    q.Open();
    // Several debts must still give one row for the customer. The ASSERT also ends the test before
    // the field checks if there is no row, and with it skips the clean-up at the end; the deletes
    // at the start of the test cover that case.
    ASSERT_EQ(q.RecordCount(), 1);
    // Compared with a small tolerance because amounts such as 84.8 and 15.2 have no exact binary
    // form.
    EXPECT_NEAR(q.FieldByName("disponivel").AsFloat(), c.disponivel, 1e-9);
    EXPECT_NEAR(q.FieldByName("emaberto").AsFloat(), c.emaberto, 1e-9);
    EXPECT_NEAR(q.FieldByName("limitecalculado").AsFloat(), c.limitecalculado, 1e-9);
  }
  // Debts go before the customers they belong to, in the same order as at the start. Only the two
  // customers of this test are touched.
  Executa(*dm.GetConn(), "delete from contasareceber where codcliente in (901, 902); "
                         "delete from cliente where codcliente in (901, 902)");
}

} // namespace

} // namespace test_catalogo
