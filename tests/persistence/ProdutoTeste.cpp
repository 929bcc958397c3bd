#include "ProdutoTeste.h"

using namespace bv;

const EntityMeta& TProdutoTeste::Meta()
{
  static const EntityMeta& m =
      entity<TProdutoTeste>("Teste.TProdutoTeste")
          .tabela("produto_t", "produtos_t", "p")
          .relacionamentoPg(" left join cidade_t c on c.codcidade = p.codcidade ")
          .relacionamentoMy(" left join cidades_t c on c.id = p.codcidade ")
          .prop<&TProdutoTeste::Codproduto>("Codproduto", campo("codproduto", "id", "p"),
                                            PKPg | PKMy | AutoIncMy)
          .prop<&TProdutoTeste::Descricao>("Descricao", campo("descricao", "descricao", "p"),
                                           formatField(20, 0))
          .prop<&TProdutoTeste::Preco>("Preco", campo("preco", "preco", "p"), formatField(15, 4))
          .prop<&TProdutoTeste::Peso>("Peso", campo("peso", "peso", "p"), formatField(15, 3))
          .prop<&TProdutoTeste::Ativo>("Ativo", campo("ativo", "ativo", "p"))
          .prop<&TProdutoTeste::Codcidade>("Codcidade", campo("codcidade", "codcidade", "p"), FKPg | FKMy)
          .prop<&TProdutoTeste::NomeCidade>("NomeCidade", campo("nome", "nome", "c"),
                                            CampoJoinPg | CampoJoinMy)
          .prop<&TProdutoTeste::Cadastro>("Cadastro", campo("cadastro", "cadastro", "p"))
          .prop<&TProdutoTeste::Nascimento>("Nascimento", campo("nascimento", "nascimento", "p"))
          .prop<&TProdutoTeste::Obs>("Obs", campo("obs", "obs", "p"))
          .prop<&TProdutoTeste::Foto>("Foto", campo("foto", "foto", "p"), FotoBytea)
          .prop<&TProdutoTeste::Updated_at>("Updated_at", campo("updated_at", "updated_at", "p"))
          .prop<&TProdutoTeste::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id", "p"))
          .build();
  return m;
}

void CriaTabelasProduto(bool my, const std::function<void(const QString&)>& exec)
{
  exec("drop table if exists " + QString(my ? "produtos_t" : "produto_t"));
  exec("drop table if exists " + QString(my ? "cidades_t" : "cidade_t"));
  if (my) {
    exec("create table cidades_t (id int primary key, nome varchar(60))");
    exec("create table produtos_t (id int auto_increment primary key, descricao varchar(20) unique, "
         "preco decimal(15,4), peso double, ativo tinyint(1) not null default 0, codcidade int null, "
         "cadastro datetime null, nascimento date null, obs text null, foto longblob null, updated_at "
         "datetime null, "
         "empresa_id int not null default 0) character set utf8mb4");
    exec("insert into cidades_t values (1, 'São Paulo')");
  } else {
    exec("create or replace function remove_acento(text) returns text language sql immutable strict as $$ "
         "select translate($1, 'áàãâäÁÀÃÂÄéèêëÉÈÊËíìîïÍÌÎÏóòõôöÓÒÕÔÖúùûüÚÙÛÜñÑçÇÿýÝ', "
         "'aaaaaAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUnNcCyyY') $$");
    exec("create table cidade_t (codcidade serial primary key, nome varchar(60))");
    exec(
        "create table produto_t (codproduto serial primary key, descricao varchar(20) unique, preco "
        "numeric(15,4), "
        "peso double precision, ativo boolean not null default false, codcidade integer references cidade_t, "
        "cadastro timestamp, nascimento date, obs text, foto bytea, updated_at timestamp, "
        "empresa_id integer not null default 0)");
    exec("insert into cidade_t (codcidade, nome) values (1, 'São Paulo')");
  }
}
