// The consumer of a sale: the consumer window's document check (CPF and CNPJ, and what the NFC-e's schema
// package refuses) and what the sale keeps of it.
#include "ambiente_caixa.h"
#include "frame/uDMUteis.h"
#include "frame/uPedidosJanela.h"
#include "frame/uSelecionaClienteRegras.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "till/uSolicitaCPFVendaRegras.h"

namespace test_cliente {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

// The NFC-e's schema package takes neither a CNPJ nor a foreign identifier with letters.
const QString kCnpjComLetras = QStringLiteral(
    "CNPJ com letras ainda não é aceito na NFC-e: o leiaute em uso (PL_010b_V1.30) só aceita CNPJ numérico no "
    "destinatário e no QR Code.");
// These texts are compared whole with what the presenter was shown, so a change of wording in the
// window's message, down to an accent or a full stop, has to be repeated here.
const QString kEstrangeiroComLetras = QStringLiteral(
    "Identificação de estrangeiro com letras não é aceita na NFC-e: o QR Code da contingência (leiaute "
    "PL_010b_V1.30) só aceita números no documento do consumidor.");

// Two customers: a CPF stored punctuated and an alphanumeric CNPJ.
void EscreveClientes()
{
  // Clearing codes from 10 up lets the inserts run again before the next test and also takes away
  // customer 12, which one test adds. Codes below 10 stay, so a test that writes customer 1 has to
  // remove it itself.
  Executa("delete from cliente where codcliente >= 10;"
          "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values "
          "(10, 'Maria Cliente', '529.982.247-25', false), (11, 'Loja Alfa', '12.ABC.345/01DE-35', false)");
}

// The consumer window's document check reads only the station: the shop without the data module.
class DocumentoConsumidor : public bvtest::EstacaoLoja {
protected:
  void SetUp() override
  {
    EstacaoLoja::SetUp();
    EscreveClientes();
  }
};

// Follows the consumer from the window to the sale's row. A test queues what the operator does
// with Responde, runs the PDV routine that opens the window, and reads the outcome back with
// Venda. Queued handlers are matched to windows by order, so they have to be pushed in the order
// the windows will open.
class ClienteVenda : public bvtest::AmbienteCaixa {
protected:
  // The utility module the quick customer registration works on, on a connection of its own.
  bv::db::Connection conexaoUteis;
  // Declared after conexaoUteis because it is given that connection's address: members are
  // destroyed in reverse order, so the module goes before the connection it points to.
  std::unique_ptr<TDMUteis> uteis;
  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    // The guard makes a second SetUp in the same test reuse the module and its connection; the
    // customers below are rewritten either way.
    if (!uteis) {
      bvtest::SetCoordinates(conexaoUteis, bvtest::PgSchema());
      conexaoUteis.Connect();
      uteis = std::make_unique<TDMUteis>(nullptr, &conexaoUteis);
    }
    EscreveClientes();
  }
  // The consumer window as the operator fills it: the document typed and left, the name, the button.
  void Responde(const QString& documento, const QString& nome, bool confirma)
  {
    // The handler runs later, when the window opens, so it captures the answers by value;
    // references to Responde's parameters could be dangling by then. The cast to a reference
    // throws std::bad_cast if a different window takes this handler.
    presenter->janelas.push_back([=](bv::ui::PedidoJanela& p) {
      auto& j = dynamic_cast<TSolicitaCPFVendaRegras&>(p);
      j.Nome = nome;
      j.Documento = TSolicitaCPFVendaRegras::TextoAceito(documento);
      j.SaiDocumento();
      // Leaving the field with a valid document of nobody blanks the name, so the operator's name
      // is put in again. For "11144477735" with "João", SaiDocumento leaves code 0 and an empty
      // name, and "João" is restored; for customer 10 the code is not 0 and the register's name
      // stays.
      if (j.CodCliente == 0 && !nome.isEmpty()) j.Nome = nome;
      return confirma;
    });
  }
  // Gives the sale's consumer as "customer|document|name". The coalesces are needed because one
  // null would make the whole SQL concatenation null. "0||" is a sale with no consumer, "10||" one
  // that names customer 10, and "0|111.444.777-35|João" one that keeps just the loose document and
  // name.
  static QString Venda(int codvenda)
  {
    return Texto("select coalesce(codcliente, 0) || '|' || coalesce(cnpjcpf, '') || '|' || "
                 "coalesce(nome, '') from venda where codvenda = :codvenda",
                 {{"codvenda", codvenda}});
  }
};

// The filter upper-cases letters, keeps digits, dot, slash and hyphen, and drops the rest. An
// accented letter is dropped, not reduced to its base letter: "çx*#9" becomes "X9", not "CX9".
TEST_F(DocumentoConsumidor, TheDocumentFieldKeepsLettersForTheAlphanumericCnpj)
{
  const struct {
    const char* digitado;
    const char* campo;
  } casos[] = {
      {"12.abc.345/01de-35", "12.ABC.345/01DE-35"},
      {"529 982 247-25", "529982247-25"},
      {"ab1cd2ef0001 70", "AB1CD2EF000170"},
      {"çx*#9", "X9"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TSolicitaCPFVendaRegras::TextoAceito(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.campo))
        << c.digitado;
}

// Four outcomes are told apart. A customer found sets code and name; a valid document of nobody
// sets code 0 and an empty name; a refused document is emptied while code and name stay; an
// unchecked length changes nothing. Length counts letters and digits without punctuation:
// "123.456.789/0123-45" has 15, one more than a CNPJ, and is left as typed.
TEST_F(DocumentoConsumidor, LeavingTheDocumentFieldChecksItAndFindsTheCustomer)
{
  // A null mensagem means that nothing may be shown. The two "pacote-" values are keys for the
  // long texts at the top, exchanged for them before the comparison.
  const struct {
    const char* nome;
    const char* documento;
    const char* documentoDepois;
    const char* nomeDepois;
    int codcliente;
    const char* mensagem;
  } casos[] = {
      // the name typed before gives way to the register's, and the operator is told
      {"a bare CPF of a customer stored punctuated", "52998224725", "52998224725", "Maria Cliente", 10,
       "Documento de Cliente Cadastrado: o Nome Informado Foi Substituído por \"Maria Cliente\"."},
      {"a valid CPF of nobody", "11144477735", "11144477735", "", 0, nullptr},
      {"a numeric CNPJ of nobody", "11.222.333/0001-81", "11.222.333/0001-81", "", 0, nullptr},
      // valid, but refused by the schema package before the sale is paid
      {"an alphanumeric CNPJ of a customer", "12ABC34501DE35", "", "digitado", 7, "pacote-cnpj"},
      {"the same, punctuated", "12.ABC.345/01DE-35", "", "digitado", 7, "pacote-cnpj"},
      {"a valid alphanumeric CNPJ of nobody", "AB1CD2EF000170", "", "digitado", 7, "pacote-cnpj"},
      {"a foreign identifier with letters", "AB123456", "", "digitado", 7, "pacote-estrangeiro"},
      {"a CPF with a wrong check digit", "52998224724", "", "digitado", 7, "CPF / CNPJ Inválido, tente novamente."},
      {"an alphanumeric CNPJ with a wrong check digit", "12ABC34501DE36", "", "digitado", 7,
       "CPF / CNPJ Inválido, tente novamente."},
      {"another length: left as typed", "1234567890", "1234567890", "digitado", 7, nullptr},
      {"between a CPF's length and a CNPJ's: left as typed", "123456789012", "123456789012", "digitado", 7, nullptr},
      {"beyond a CNPJ's length: left as typed", "123.456.789/0123-45", "123.456.789/0123-45", "digitado", 7, nullptr},
      // typed with blanks or other marks: checked by its letters and digits, as the customer record is
      {"a CPF typed with blanks", "529 982 247 25", "529 982 247 25", "Maria Cliente", 10,
       "Documento de Cliente Cadastrado: o Nome Informado Foi Substituído por \"Maria Cliente\"."},
      {"a CPF typed with other marks", "529*982*247*25", "529*982*247*25", "Maria Cliente", 10,
       "Documento de Cliente Cadastrado: o Nome Informado Foi Substituído por \"Maria Cliente\"."},
      {"blank", "  ", "  ", "digitado", 7, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The presenter outlives the row, so its messages are cleared here; otherwise the exact list
    // compared below would still hold those of earlier rows.
    presenter->vistos.clear();
    TSolicitaCPFVendaRegras j(*estacao);
    j.Nome = "digitado";
    // Code 7 is neither 0 nor a code the table expects to be found, so a row can tell "left alone"
    // (7) from "reset" (0) and "found" (10).
    j.CodCliente = 7;
    j.Documento = QString::fromUtf8(c.documento);
    j.SaiDocumento();
    EXPECT_EQ(j.Documento, QString::fromUtf8(c.documentoDepois));
    EXPECT_EQ(j.Nome, QString::fromUtf8(c.nomeDepois));
    EXPECT_EQ(j.CodCliente, c.codcliente);
    if (c.codcliente == 10) // the customer's document as stored, beside its code and name
      EXPECT_EQ(j.QLocalizaCliente.FieldByName(u"cnpjcpf").AsString(), "529.982.247-25");
    // The null test has to come first, since the later branches read the text. QLatin1String
    // compares contents, where == on the bare pointers would compare addresses.
    const QString mensagem = !c.mensagem                                          ? QString()
                             : QLatin1String(c.mensagem) == "pacote-cnpj"        ? kCnpjComLetras
                             : QLatin1String(c.mensagem) == "pacote-estrangeiro" ? kEstrangeiroComLetras
                                                                                 : QString::fromUtf8(c.mensagem);
    EXPECT_EQ(presenter->Textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
  }
}

// One window, one document after another: each leaves its field with its own customer or none.
TEST_F(DocumentoConsumidor, EachDocumentThatLeavesTheFieldFindsItsOwnCustomer)
{
  Executa("insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values (12, 'Outro Cliente', "
          "'390.533.447-05', false)");
  const struct {
    const char* documento;
    int codcliente;
    const char* nome;
  } passos[] = {
      {"52998224725", 10, "Maria Cliente"},
      {"39053344705", 12, "Outro Cliente"},
      {"11144477735", 0, ""},
      {"52998224725", 10, "Maria Cliente"},
  };
  // One window serves the whole sequence, unlike the test above, so whatever a document leaves
  // behind meets the next. The third step must bring code 12 back to 0 and blank the name, and the
  // fourth must find customer 10 again after a miss.
  TSolicitaCPFVendaRegras j(*estacao);
  for (const auto& p : passos) {
    SCOPED_TRACE(p.documento);
    j.Documento = QString::fromUtf8(p.documento);
    j.SaiDocumento();
    EXPECT_EQ(j.CodCliente, p.codcliente);
    EXPECT_EQ(j.Nome, QString::fromUtf8(p.nome));
  }
}

// The customer search failing as the field is left: the operator is told, the field emptied.
TEST_F(DocumentoConsumidor, ASearchThatFailsEmptiesTheField)
{
  TSolicitaCPFVendaRegras j(*estacao);
  // This CPF passes the check digits and belongs to customer 10, so the emptied field and the
  // message can be put down to the failed search.
  j.Documento = QStringLiteral("52998224725");
  presenter->vistos.clear();
  {
    // The failure lasts as long as this object, so the inner block holds nothing but the call
    // under test.
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("cliente"), QStringLiteral("table"));
    j.SaiDocumento();
  }
  EXPECT_EQ(j.Documento, QString());
  EXPECT_EQ(j.CodCliente, 0);
  EXPECT_EQ(presenter->Textos(), QStringList{"Valor digitado incorreto."});
}

TEST_F(ClienteVenda, WhatTheSaleKeepsOfTheConsumer)
{
  // With no city for the shop, a declined registration is expected to leave the loose document and
  // name on the sale. The next test sets a city and the registering option, and expects a new
  // customer instead.
  Executa("update emitente set codcidade = null");
  // ajuste is SQL run before the row's sale starts, and venda is the expected result in the form
  // Venda returns. A name without a document is not kept: "Zé" alone still gives "0||".
  const struct {
    const char* nome;
    const char* ajuste;
    const char* documento;
    const char* consumidor;
    bool confirma;
    bool cadastra; // the answer to the registration question
    const char* venda;
  } casos[] = {
      {"cancelled", nullptr, "52998224725", "", false, false, "0||"},
      {"confirmed without a document", nullptr, "", "Zé", true, false, "0||"},
      {"a registered customer", nullptr, "529.982.247-25", "", true, false, "10||"},
      {"the shop's first customer, code 1",
       "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values (1, 'Primeiro Cliente', "
       "'123.456.789-09', false) on conflict (codcliente) do update set cnpjcpf = excluded.cnpjcpf",
       "12345678909", "", true, false, "1||"},
      {"an alphanumeric CNPJ of a customer: refused, nothing kept", nullptr, "12abc34501de35", "", true, false,
       "0||"},
      {"offline: the document alone", "update caixa set pdvoffline = true", "11222333000181", "Beta Ltda", true,
       false, "0|11.222.333/0001-81|Beta Ltda"},
      {"offline, a registered customer", "update caixa set pdvoffline = true", "529.982.247-25", "", true, false,
       "10||"},
      {"offline, an alphanumeric CNPJ: refused, nothing kept", "update caixa set pdvoffline = true",
       "ab1cd2ef000170", "Beta Ltda", true, false, "0||"},
      {"not registered, declined", nullptr, "11144477735", "João", true, false, "0|111.444.777-35|João"},
      {"not registered, the quick registration abandoned", nullptr, "11144477735", "João", true, true,
       "0|111.444.777-35|João"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // An earlier row may have left the till offline. The reset has to precede ajuste, or it would
    // undo the row's own setting.
    Executa("update caixa set pdvoffline = false");
    if (c.ajuste) Executa(QString::fromUtf8(c.ajuste));
    NovoModulo();
    const int codvenda = Inicia();
    // The answer is keyed by the question's exact text and written on each pass, so the previous
    // row's "Sim" cannot carry over.
    presenter->respostas[QString::fromUtf8("Cliente Não Cadastrado. Deseja Completar o Cadastro do Cliente?")] =
        c.cadastra;
    // One handler is queued even where the registration is accepted. The second window then finds
    // none, which stands for the operator abandoning it: two windows seen, and the sale keeps the
    // loose document.
    Responde(QString::fromUtf8(c.documento), QString::fromUtf8(c.consumidor), c.confirma);
    presenter->janelasVistas.clear();
    presenter->vistos.clear();
    PDV::IdentificaClienteVenda(codvenda);
    EXPECT_EQ(Venda(codvenda), QString::fromUtf8(c.venda));
    EXPECT_EQ(presenter->janelasVistas.size(), c.cadastra ? 2 : 1) << "the quick registration only when asked";
    const bool perguntou =
        presenter->Textos().contains(QString::fromUtf8("Cliente Não Cadastrado. Deseja Completar o Cadastro do Cliente?"));
    // The row's name decides the expectation: renaming a row so that it gains or loses the "not
    // registered" prefix changes what is tested.
    EXPECT_EQ(perguntou, QString::fromUtf8(c.nome).startsWith("not registered"))
        << "the registration is offered only online, for a document of no customer";
    if (perguntou) EXPECT_EQ(presenter->vistos.front().Tipo, bv::TASimNao) << "asked with \"Sim\" and \"Não\"";
    PDV::LiberaCaixa();
  }
  // Customer 1 is below the codes EscreveClientes clears, so it is removed here, after the sales
  // that name it have let go of it.
  Executa("update venda set codcliente = null where codcliente = 1; delete from cliente where codcliente = 1");
}

TEST_F(ClienteVenda, DeclinedWithTheShopRegisteringConsumers)
{
  Executa("insert into cidade (codcidade, nomecidade, uf) values (77, 'Cidade', 'SP') on conflict do nothing;"
          "update emitente set codcidade = 77; update configuracao set pdvcadastrarclientecpfpdv = true");
  NovoModulo();
  const int codvenda = Inicia();
  Responde("11222333000181", "Beta Ltda", true);
  PDV::IdentificaClienteVenda(codvenda);
  const QString novo =
      Texto("select codcliente from venda where codvenda = :codvenda", {{"codvenda", codvenda}});
  // toInt gives 0 for an empty or non-numeric text, so this also fails when the sale got no
  // customer.
  EXPECT_GT(novo.toInt(), 0);
  EXPECT_TRUE(novo != "10" && novo != "11") << "a new customer, not one of the registered ones";
  EXPECT_EQ(Texto("select cnpjcpf || '|' || razaosocialnome || '|' || codcidade || '|' || inativo || '|' || "
                  "permitirvenderaprazo from cliente where codcliente = :c",
                  {{"c", novo.toInt()}}),
            "11.222.333/0001-81|Beta Ltda|77|false|false");
  EXPECT_EQ(Texto("select (email is null) || '|' || coalesce(verificalimitepdv::text, 'null') from cliente "
                  "where codcliente = :c",
                  {{"c", novo.toInt()}}),
            "true|false")
      << "what the registration does not give is left to the table's defaults";
  // A second consumer: the row is opened on no customer again and takes a key of its own.
  PDV::LiberaCaixa();
  const int outra = Inicia();
  Responde("39053344705", "Lia", true);
  PDV::IdentificaClienteVenda(outra);
  const QString segundo = Texto("select codcliente from venda where codvenda = :codvenda", {{"codvenda", outra}});
  EXPECT_GT(segundo.toInt(), novo.toInt());
  EXPECT_EQ(Texto("select string_agg(cnpjcpf, ',' order by codcliente) from cliente where codcliente in (:a, :b)",
                  {{"a", novo.toInt()}, {"b", segundo.toInt()}}),
            "11.222.333/0001-81,390.533.447-05");
  PDV::LiberaCaixa();
  Executa("update venda set codcliente = null where codvenda = :v", {{"v", outra}});
  Executa("delete from cliente where codcliente = :c", {{"c", segundo.toInt()}});
}

TEST_F(ClienteVenda, AStartedSaleAsksForTheConsumerWhenTheShopSaysSo)
{
  // Queued before the first sale, which must not open the window. The handler therefore stays in
  // the queue and answers the second sale, started once the setting is on.
  Responde("529.982.247-25", "", true);
  const int semPergunta = Inicia();
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  PDV::LiberaCaixa();
  EXPECT_EQ(Venda(semPergunta), "0||");

  Liga("configuracao", "pdvsolicitarcpfvenda");
  const int codvenda = Inicia();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSolicitaCPFVenda"});
  EXPECT_EQ(Venda(codvenda), "10||");
}

// "Sim" and the quick registration filled in: the sale names the new customer, registered with what was
// typed; a customer search abandoned afterwards leaves it so.
TEST_F(ClienteVenda, TheQuickRegistrationNamesTheSaleAndAnAbandonedSearchKeepsItsCustomer)
{
  const int codvenda = Inicia();
  Responde("11144477735", "João", true);
  presenter->respostas[QString::fromUtf8("Cliente Não Cadastrado. Deseja Completar o Cadastro do Cliente?")] = true;
  QStringList vistos;
  // Pushed after Responde's handler because the registration window opens second. Capturing vistos
  // by reference is sound since the handler runs inside the IdentificaClienteVenda call below,
  // while this function is still active.
  presenter->janelas.push_back([&vistos](bv::ui::PedidoJanela& j) {
    auto& p = dynamic_cast<TPedidoCadastroCliente&>(j);
    bv::db::Query& t = p.TabCliente;
    vistos << p.Nome << p.CPF;
    // As the window does when shown: the presets into the row.
    t.FieldByName("razaosocialnome").SetAsString(p.Nome);
    t.FieldByName("cnpjcpf").SetAsString(p.CPF);
    t.Post();
    t.ApplyUpdates();
    // Read after the row has been posted and applied, because this handler sets no key of its own,
    // unlike the one for customer 1 further down.
    p.CodCliente = t.FieldByName("codcliente").AsInteger();
    p.confirmou = true;
    return true;
  });
  PDV::IdentificaClienteVenda(codvenda);
  EXPECT_EQ(vistos, (QStringList{QString::fromUtf8("João"), "11144477735"}));
  const QString novo = Texto("select codcliente from venda where codvenda = :codvenda", {{"codvenda", codvenda}});
  EXPECT_EQ(Venda(codvenda), novo + "||") << "the customer, not the loose document";
  EXPECT_EQ(Texto("select razaosocialnome from cliente where codcliente = :c", {{"c", novo.toInt()}}),
            QString::fromUtf8("João"));

  // No handler is left for the search window, so it counts as abandoned: the result is 0 and the
  // sale's customer is not touched.
  EXPECT_EQ(PDV::SelecionaClienteVenda(codvenda), 0);
  EXPECT_EQ(Venda(codvenda), novo + "||");
  PDV::LiberaCaixa();
}

// The quick registration of a shop's first customer, code 1, names the sale.
TEST_F(ClienteVenda, AQuickRegistrationOfCustomerOneNamesTheSale)
{
  Executa("update venda set codcliente = null where codcliente = 1; delete from cliente where codcliente = 1");
  const int codvenda = Inicia();
  Responde("98765432100", "Primeira", true);
  presenter->respostas[QString::fromUtf8("Cliente Não Cadastrado. Deseja Completar o Cadastro do Cliente?")] = true;
  presenter->janelas.push_back([](bv::ui::PedidoJanela& j) {
    auto& p = dynamic_cast<TPedidoCadastroCliente&>(j);
    bv::db::Query& t = p.TabCliente;
    // The key is set by hand to get code 1, the lowest one above the 0 that means no customer; a
    // comparison off by one would lose it.
    t.FieldByName("codcliente").SetAsInteger(1);
    t.FieldByName("razaosocialnome").SetAsString(p.Nome);
    t.FieldByName("cnpjcpf").SetAsString(p.CPF);
    t.Post();
    t.ApplyUpdates();
    p.CodCliente = 1;
    p.confirmou = true;
    return true;
  });
  PDV::IdentificaClienteVenda(codvenda);
  EXPECT_EQ(Venda(codvenda), "1||");
  PDV::LiberaCaixa();
  Executa("update venda set codcliente = null where codcliente = 1; delete from cliente where codcliente = 1");
}

// The customer search puts on the sale only a customer whose document the NFC-e's schema package takes.
TEST_F(ClienteVenda, TheCustomerSearchRefusesADocumentTheSchemaPackageRefuses)
{
  const int codvenda = Inicia();
  // The order matters: 11 is refused while the sale is still empty, hence "0||". With 10 first,
  // the sale would already name a customer when 11 was tried.
  for (int escolhido : {11, 10}) {
    SCOPED_TRACE(escolhido);
    presenter->vistos.clear();
    presenter->janelas.push_back([escolhido](bv::ui::PedidoJanela& p) {
      dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = escolhido;
      return true;
    });
    EXPECT_EQ(PDV::SelecionaClienteVenda(codvenda), escolhido == 11 ? 0 : 10);
    EXPECT_EQ(presenter->Textos(), escolhido == 11 ? QStringList{kCnpjComLetras} : QStringList{});
    EXPECT_EQ(Venda(codvenda), escolhido == 11 ? "0||" : "10||");
  }
  PDV::LiberaCaixa();
}

} // namespace

} // namespace test_cliente
