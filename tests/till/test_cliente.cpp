// The consumer of a sale: the consumer window's document check (CPF, numeric and alphanumeric CNPJ) and
// what the sale keeps of it.
#include "ambiente_caixa.h"
#include "frame/uDMUteis.h"
#include "till/uSolicitaCPFVendaRegras.h"

namespace {

class ClienteVenda : public bvtest::AmbienteCaixa {
protected:
  // The utility module the quick customer registration works on, on a connection of its own.
  bv::db::Connection conexaoUteis;
  std::unique_ptr<TDMUteis> uteis;
  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    if (!uteis) {
      bvtest::SetCoordinates(conexaoUteis, bvtest::PgSchema());
      conexaoUteis.Connect();
      uteis = std::make_unique<TDMUteis>(nullptr, &conexaoUteis);
    }
    Executa("delete from cliente where codcliente >= 10;"
            "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo) values "
            "(10, 'Maria Cliente', '529.982.247-25', false), (11, 'Loja Alfa', '12.ABC.345/01DE-35', false)");
  }
  // The consumer window as the operator fills it: the document typed and left, the name, the button.
  void Responde(const QString& documento, const QString& nome, bool confirma)
  {
    presenter->janelas.push_back([=](bv::ui::PedidoJanela& p) {
      auto& j = dynamic_cast<TSolicitaCPFVendaRegras&>(p);
      j.Nome = nome;
      j.Documento = TSolicitaCPFVendaRegras::TextoAceito(documento);
      j.SaiDocumento();
      if (j.CodCliente == 0 && !nome.isEmpty()) j.Nome = nome;
      return confirma;
    });
  }
  static QString Venda(int codvenda)
  {
    return Valor(QStringLiteral("select coalesce(codcliente, 0) || '|' || coalesce(cnpjcpf, '') || '|' || "
                                "coalesce(nome, '') from venda where codvenda = %1")
                     .arg(codvenda));
  }
};

TEST_F(ClienteVenda, TheDocumentFieldKeepsLettersForTheAlphanumericCnpj)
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

TEST_F(ClienteVenda, LeavingTheDocumentFieldChecksItAndFindsTheCustomer)
{
  const struct {
    const char* nome;
    const char* documento;
    const char* documentoDepois;
    const char* nomeDepois;
    int codcliente;
    const char* mensagem;
  } casos[] = {
      {"a bare CPF of a customer stored punctuated", "52998224725", "52998224725", "Maria Cliente", 10, nullptr},
      {"an alphanumeric CNPJ of a customer", "12ABC34501DE35", "12ABC34501DE35", "Loja Alfa", 11, nullptr},
      {"the same, punctuated", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35", "Loja Alfa", 11, nullptr},
      {"a valid CPF of nobody", "11144477735", "11144477735", "", 0, nullptr},
      {"a valid alphanumeric CNPJ of nobody", "AB1CD2EF000170", "AB1CD2EF000170", "", 0, nullptr},
      {"a CPF with a wrong check digit", "52998224724", "", "digitado", 7, "CPF / CNPJ Inválido, tente novamente."},
      {"an alphanumeric CNPJ with a wrong check digit", "12ABC34501DE36", "", "digitado", 7,
       "CPF / CNPJ Inválido, tente novamente."},
      {"another length: left as typed", "1234567890", "1234567890", "digitado", 7, nullptr},
      {"blank", "  ", "  ", "digitado", 7, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    presenter->vistos.clear();
    TSolicitaCPFVendaRegras j;
    j.Nome = "digitado";
    j.CodCliente = 7;
    j.Documento = QString::fromUtf8(c.documento);
    j.SaiDocumento();
    EXPECT_EQ(j.Documento, QString::fromUtf8(c.documentoDepois));
    EXPECT_EQ(j.Nome, QString::fromUtf8(c.nomeDepois));
    EXPECT_EQ(j.CodCliente, c.codcliente);
    EXPECT_EQ(presenter->Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
  }
}

TEST_F(ClienteVenda, WhatTheSaleKeepsOfTheConsumer)
{
  Executa("update emitente set codcidade = null");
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
      {"an alphanumeric CNPJ of a customer", nullptr, "12abc34501de35", "", true, false, "11||"},
      {"offline: the document alone", "update caixa set pdvoffline = true", "ab1cd2ef000170", "Beta Ltda", true,
       false, "0|AB.1CD.2EF/0001-70|Beta Ltda"},
      {"not registered, declined", nullptr, "11144477735", "João", true, false, "0|111.444.777-35|João"},
      {"not registered, the quick registration abandoned", nullptr, "11144477735", "João", true, true,
       "0|111.444.777-35|João"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update caixa set pdvoffline = false");
    if (c.ajuste) Executa(QString::fromUtf8(c.ajuste));
    NovoModulo();
    const int codvenda = Inicia();
    presenter->respostas[QString::fromUtf8("Cliente Não Cadastrado. Deseja Completar o Cadastro do Cliente?")] =
        c.cadastra;
    Responde(QString::fromUtf8(c.documento), QString::fromUtf8(c.consumidor), c.confirma);
    presenter->janelasVistas.clear();
    PDV::IdentificaClienteVenda(codvenda);
    EXPECT_EQ(Venda(codvenda), QString::fromUtf8(c.venda));
    EXPECT_EQ(presenter->janelasVistas.size(), c.cadastra ? 2 : 1) << "the quick registration only when asked";
    PDV::LiberaCaixa();
  }
}

TEST_F(ClienteVenda, DeclinedWithTheShopRegisteringConsumers)
{
  Executa("insert into cidade (codcidade, nomecidade, uf) values (77, 'Cidade', 'SP') on conflict do nothing;"
          "update emitente set codcidade = 77; update configuracao set pdvcadastrarclientecpfpdv = true");
  NovoModulo();
  const int codvenda = Inicia();
  Responde("AB1CD2EF000170", "Beta Ltda", true);
  PDV::IdentificaClienteVenda(codvenda);
  const QString novo = Valor(QStringLiteral("select codcliente from venda where codvenda = %1").arg(codvenda));
  EXPECT_GT(novo.toInt(), 0);
  EXPECT_TRUE(novo != "10" && novo != "11") << "a new customer, not one of the registered ones";
  EXPECT_EQ(Valor("select cnpjcpf || '|' || razaosocialnome || '|' || codcidade || '|' || inativo || '|' || "
                  "permitirvenderaprazo from cliente where codcliente = " + novo),
            "AB.1CD.2EF/0001-70|Beta Ltda|77|false|false");
}

TEST_F(ClienteVenda, AStartedSaleAsksForTheConsumerWhenTheShopSaysSo)
{
  Responde("12ABC34501DE35", "", true);
  const int semPergunta = Inicia();
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  PDV::LiberaCaixa();
  EXPECT_EQ(Venda(semPergunta), "0||");

  Liga("configuracao", "pdvsolicitarcpfvenda");
  const int codvenda = Inicia();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSolicitaCPFVenda"});
  EXPECT_EQ(Venda(codvenda), "11||");
}

} // namespace
