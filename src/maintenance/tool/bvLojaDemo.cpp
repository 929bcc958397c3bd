#include "maintenance/tool/bvLojaDemo.h"

#include "platform/db/Connection.h"
#include "entities/config/DTO.ConfiguracaoNfce.h"
#include "platform/rtl/Exceptions.h"
#include "platform/db/Query.h"
#include "persistence/bvDAO.h"

#include <QRegularExpression>
#include <initializer_list>
#include <utility>

namespace bv::maint {

namespace {

using Parametros = std::initializer_list<std::pair<const char*, bv::Value>>;

void Liga(db::Query& q, const QString& sql, Parametros ps)
{
  q.SetSQL(sql);
  for (const auto& [nome, valor] : ps)
    q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
}

// The first column of the first row as an integer; 0 when there is no row.
int Inteiro(db::Connection& c, const QString& sql, Parametros ps = {})
{
  db::Query q(&c);
  Liga(q, sql, ps);
  q.Open();
  const int r = q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
  q.Close();
  return r;
}

int64_t Executa(db::Connection& c, const QString& sql, Parametros ps = {})
{
  db::Query q(&c);
  Liga(q, sql, ps);
  return q.ExecSQL();
}

// The key of the row found by `procura`, or of the row added by `insere` (which returns the key).
int Garante(db::Connection& c, TLojaDemo& r, const QString& procura, Parametros chave, const QString& insere,
            Parametros valores)
{
  if (const int k = Inteiro(c, procura, chave)) return k;
  r.Alterou = true;
  const int k = Inteiro(c, insere, valores);
  if (k <= 0) throw bv::Exception(QStringLiteral("Falha ao gravar a loja de demonstração: ") + insere);
  return k;
}

struct ProdutoDemo {
  const char* descricao;
  const char* unidade;
  const char* codigoBarra;
  Currency preco;
  const char* ncm;
};

struct FormaDemo {
  const char* descricao;
  const char* nomeNfce;
  bool cartao;
  bool dinheiro;
  bool troca; // pays with an exchange coupon, asked by its number
};

const char* const kCnpj = "11.222.333/0001-81";
const char* const kChavePix = "11222333000181";

} // namespace

bool NomeBancoValido(const QString& nome)
{
  static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
  return re.match(nome).hasMatch();
}

bool CriaBancoSeAusente(const TDestinoBanco& destino)
{
  if (!NomeBancoValido(destino.Banco))
    throw bv::Exception(QStringLiteral("Nome de banco inválido: \"%1\"").arg(destino.Banco));
  db::Connection c;
  c.SetServer(destino.Servidor);
  c.SetPort(destino.Porta);
  c.SetUsername(destino.Usuario);
  c.SetPassword(destino.Senha);
  c.SetDatabase(QStringLiteral("postgres"));
  c.Connect();
  if (Inteiro(c, QStringLiteral("select 1 from pg_database where datname = :nome"),
              {{"nome", destino.Banco}}))
    return false;
  // The name is checked above; a database name cannot be a parameter.
  c.ExecSQL(QStringLiteral("create database \"%1\" template template0 encoding 'UTF8'").arg(destino.Banco));
  c.Disconnect();
  return true;
}

QString UsuarioDemo()
{
  return QStringLiteral("demo");
}

TLojaDemo CarregaLojaDemo(db::Connection& c, const QString& senhaOperador, const TCertificadoDemo& certificado)
{
  if (senhaOperador.isEmpty())
    throw bv::Exception(QStringLiteral("Informe a senha do operador de demonstração"));
  TLojaDemo r;
  c.StartTransaction();
  try {
    if (!Inteiro(c, QStringLiteral("select count(*) from configuracao")))
      throw bv::Exception(QStringLiteral("O banco não está atualizado (configuracao sem linha)"));

    const int cidade = Garante(
        c, r, QStringLiteral("select codcidade from cidade where codigomunicipio = :cod order by codcidade"),
        {{"cod", 3550308}},
        QStringLiteral("insert into cidade (codigomunicipio, nomecidade, uf) values (:cod, :nome, :uf) "
                       "returning codcidade"),
        {{"cod", 3550308}, {"nome", QStringLiteral("São Paulo")}, {"uf", "SP"}});
    const int regime = Garante(
        c, r,
        QStringLiteral("select codregime from regimetributario where nomeregime = :nome order by codregime"),
        {{"nome", "Simples Nacional"}},
        QStringLiteral("insert into regimetributario (nomeregime) values (:nome) returning codregime"),
        {{"nome", "Simples Nacional"}});
    r.CodEmitente = Garante(
        c, r, QStringLiteral("select codemitente from emitente where cnpjcpf = :cnpj order by codemitente"),
        {{"cnpj", kCnpj}},
        QStringLiteral(
            "insert into emitente (cnpjcpf, inscricaoestadualrg, razaosocial, nomefantasia, telefone, "
            "cep, logradouro, numero, bairro, codcidade, codregime, farmacia) values (:cnpj, :ie, "
            ":razao, :fantasia, :fone, :cep, :logradouro, :numero, :bairro, :cidade, :regime, false) "
            "returning codemitente"),
        {{"cnpj", kCnpj},
         {"ie", "110042490114"},
         {"razao", QStringLiteral("Loja Demonstração Ltda")},
         {"fantasia", "Loja Demo"},
         {"fone", "(11) 3000-0000"},
         {"cep", "01310-100"},
         {"logradouro", "Avenida Paulista"},
         {"numero", "1000"},
         {"bairro", "Bela Vista"},
         {"cidade", cidade},
         {"regime", regime}});

    const int modeloSerie = Garante(
        c, r,
        QStringLiteral("select codmodeloserie from modeloserie where modelo = :modelo and serie = :serie "
                       "order by codmodeloserie"),
        {{"modelo", "65"}, {"serie", "1"}},
        QStringLiteral(
            "insert into modeloserie (modelo, serie) values (:modelo, :serie) returning codmodeloserie"),
        {{"modelo", "65"}, {"serie", "1"}});

    // Forms of payment, listed on the till in this order.
    static const FormaDemo formas[] = {
        {"Dinheiro", "Dinheiro", false, true, false},
        {"Cartão de Crédito", "Cartão de Crédito", true, false, false},
        {"Cartão de Débito", "Cartão de Débito", true, false, false},
        {"PIX", "Pagamento Instantâneo (PIX) - Estático", false, false, false},
        {"Cupom de Troca", "Crédito em Loja", false, false, true},
    };
    int posicao = 0;
    for (const FormaDemo& f : formas) {
      const QString descricao = QString::fromUtf8(f.descricao);
      Garante(
          c, r,
          QStringLiteral("select codformapagamento from formapagamento where descricao = :descricao "
                         "order by codformapagamento"),
          {{"descricao", descricao}},
          QStringLiteral("insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, "
                         "diasprimeiracobranca, cartao, cartaopos, permitetroco, abrirgaveta, exibirpdv, "
                         "posicao, pdvlivrocaixa, troca) values (:descricao, :nfce, 1, 0, 0, :cartao, :cartao2, "
                         ":troco, :gaveta, true, :posicao, true, :troca) returning codformapagamento"),
          {{"descricao", descricao},
           {"nfce", QString::fromUtf8(f.nomeNfce)},
           {"cartao", f.cartao},
           {"cartao2", f.cartao},
           {"troco", f.dinheiro},
           {"gaveta", f.dinheiro},
           {"posicao", ++posicao},
           {"troca", f.troca}});
    }
    // Sales on account: "Crediário" splits the line into instalments (3 of 30 days, in the instalment
    // window), "Cheque" asks for the cheque's data; both need a customer. F9 settles the instalments and
    // F1 there reopens settled ones.
    static const char* const aPrazo[][4] = {{"Crediário", "Crédito Loja", "À Prazo", "0"},
                                            {"Cheque", "Cheque", "À Vista", "1"}};
    for (const auto& f : aPrazo) {
      const QString descricao = QString::fromUtf8(f[0]);
      const bool cheque = f[3][0] == '1';
      Garante(c, r,
              QStringLiteral("select codformapagamento from formapagamento where descricao = :descricao "
                             "order by codformapagamento"),
              {{"descricao", descricao}},
              QStringLiteral("insert into formapagamento (descricao, nomepagamentonfce, tipotratamento, parcelas, "
                             "intervalo, diasprimeiracobranca, cartao, cartaopos, permitetroco, abrirgaveta, exibirpdv, "
                             "posicao, pdvlivrocaixa, troca, contasreceber, cheque, baixarlimite) values (:descricao, "
                             ":nfce, :tratamento, :parcelas, :intervalo, 0, false, false, false, false, true, :posicao, "
                             "false, false, :receber, :cheque, :limite) returning codformapagamento"),
              {{"descricao", descricao},
               {"nfce", QString::fromUtf8(f[1])},
               {"tratamento", QString::fromUtf8(f[2])},
               {"parcelas", cheque ? 1 : 3},
               {"intervalo", cheque ? 0 : 30},
               {"posicao", ++posicao},
               {"receber", !cheque},
               {"cheque", cheque},
               {"limite", !cheque}});
    }
    // With BV_DEMO_TEF=1 (scripts/run.sh, which configures the stand-in TEF client): a card paid on the
    // TEF client's pin pad (debit), and the till's TEF settings: switched on, the store code and server of
    // the TEF client, the pin pad's port and the card receipt printed.
    const bool tef = qEnvironmentVariable("BV_DEMO_TEF") == u"1";
    if (tef) {
      Garante(c, r,
              QStringLiteral("select codformapagamento from formapagamento where descricao = :descricao "
                             "order by codformapagamento"),
              {{"descricao", QStringLiteral("Cartão TEF Débito")}},
              QStringLiteral("insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, "
                             "diasprimeiracobranca, cartao, cartaopos, tef, tef_tipo, permitetroco, abrirgaveta, "
                             "exibirpdv, posicao, pdvlivrocaixa, troca) values (:descricao, 'Cartão de Débito', 1, 0, 0, "
                             "true, false, true, 'Débito', false, false, true, :posicao, true, false) "
                             "returning codformapagamento"),
              {{"descricao", QStringLiteral("Cartão TEF Débito")}, {"posicao", ++posicao}});
      if (Executa(c, QStringLiteral("update configuracao set tefip = true where tefip is not true")) > 0) r.Alterou = true;
      if (Executa(c, QStringLiteral("update configuracao2 set tef_codigoloja = '00000000', tef_ip = '127.0.0.1' where "
                                    "coalesce(tef_codigoloja, '') = '' or coalesce(tef_ip, '') = ''")) > 0)
        r.Alterou = true;
    }
    // With BV_DEMO_PIX=1 (scripts/run.sh, which starts the PSP stand-in): a dynamic PIX form charged at the
    // stand-in ("PSP Demonstração"), its client secret from BV_DEMO_PIX_SEGREDO.
    if (qEnvironmentVariable("BV_DEMO_PIX") == u"1") {
      Garante(c, r,
              QStringLiteral("select codformapagamento from formapagamento where descricao = :descricao "
                             "order by codformapagamento"),
              {{"descricao", QStringLiteral("PIX Dinâmico")}},
              QStringLiteral("insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, "
                             "diasprimeiracobranca, cartao, cartaopos, tef, permitetroco, abrirgaveta, exibirpdv, "
                             "posicao, pdvlivrocaixa, troca, brivantpaytipo) values (:descricao, "
                             "'Pagamento Instantâneo (PIX) - Dinâmico', 1, 0, 0, false, false, false, false, false, "
                             "true, :posicao, true, false, 'PIX') "
                             "returning codformapagamento"),
              {{"descricao", QStringLiteral("PIX Dinâmico")}, {"posicao", ++posicao}});
      Garante(c, r, QStringLiteral("select codconfiguracaopix from configuracaopix where psp = :psp"),
              {{"psp", QStringLiteral("PSP Demonstração")}},
              QStringLiteral("insert into configuracaopix (ativo, psp, expiracaocobranca, timeout, chavepix, clientid, "
                             "clientsecret) values (true, :psp, 300, 15000, '123e4567-e89b-12d3-a456-426614174000', "
                             "'loja-teste-id', :segredo) returning codconfiguracaopix"),
              {{"psp", QStringLiteral("PSP Demonstração")}, {"segredo", qEnvironmentVariable("BV_DEMO_PIX_SEGREDO")}});
      if (Executa(c, QStringLiteral("update configuracaopix set clientsecret = :segredo where psp = :psp and "
                                    "clientsecret is distinct from :segredo2"),
                  {{"segredo", qEnvironmentVariable("BV_DEMO_PIX_SEGREDO")},
                   {"psp", QStringLiteral("PSP Demonstração")},
                   {"segredo2", qEnvironmentVariable("BV_DEMO_PIX_SEGREDO")}}) > 0)
        r.Alterou = true;
    }
    // Customers who buy on account, with a credit limit of 500,00 (the second one is asked for the
    // on-account password "1234").
    static const char* const clientes[][4] = {{"Maria do Crediário", "529.982.247-25", "false", ""},
                                              {"José da Caderneta", "111.444.777-35", "true", "1234"}};
    for (const auto& k : clientes)
      Garante(c, r,
              QStringLiteral("select codcliente from cliente where cnpjcpf = :doc order by codcliente"),
              {{"doc", QString::fromUtf8(k[1])}},
              QStringLiteral("insert into cliente (razaosocialnome, cnpjcpf, inativo, permitirvenderaprazo, "
                             "verificalimitepdv, limite, solicitasenhaprazo, senhaprazo, codcidade) values (:nome, :doc, "
                             "false, true, true, 500, :pede, :senha, :cidade) returning codcliente"),
              {{"nome", QString::fromUtf8(k[0])},
               {"doc", QString::fromUtf8(k[1])},
               {"pede", k[2][0] == 't'},
               {"senha", QString::fromUtf8(k[3])},
               {"cidade", cidade}});
    if (Executa(c, QStringLiteral("update configuracao set pdvcontasareceber = true where pdvcontasareceber is not true")) > 0)
      r.Alterou = true;
    if (Executa(c, QStringLiteral("update configuracao2 set pdvreabrirparcelas = true, pdvsaldorestantereciboquitacao = "
                                  "true where pdvreabrirparcelas is not true or pdvsaldorestantereciboquitacao is not true")) > 0)
      r.Alterou = true;
    r.FormasPagamento = posicao;
    // The PIX form shows its static QR code for the shop's key (the CNPJ).
    if (Executa(c,
                QStringLiteral("update formapagamento set chavepix = :chave, exibirqrcodenatela = true where "
                               "descricao = 'PIX' and (chavepix is distinct from :chave2 or exibirqrcodenatela "
                               "is not true)"),
                {{"chave", kChavePix}, {"chave2", kChavePix}}) > 0)
      r.Alterou = true;

    r.CodCaixa = Garante(
        c, r, QStringLiteral("select codcaixa from caixa where numerocaixa = :numero order by codcaixa"),
        {{"numero", "001"}},
        // The drawer printer writes its pulses into the program's spool folder ("spool/gaveta.prn").
        QStringLiteral("insert into caixa (numerocaixa, numeroloja, codmodeloserie, status, modelo, marca, "
                       "retaguarda, restaurante, autoatendimento, pdvoffline, pdvcomandatouch, datacadastro, "
                       "modeloimpressoragaveta, portaimpressoragaveta) "
                       "values (:numero, :loja, :modeloserie, :status, :modelo, :marca, false, false, false, "
                       "false, false, current_date, 'Epson', 'FILE:gaveta.prn') returning codcaixa"),
        {{"numero", "001"},
         {"loja", "001"},
         {"modeloserie", modeloSerie},
         {"status", "Livre"},
         {"modelo", "PDV"},
         {"marca", "Taliscope"}});
    if (tef &&
        Executa(c, QStringLiteral("update caixa set portapinpad = 'USB', imprimircomprovantetef = true where codcaixa = "
                                  ":caixa and (coalesce(portapinpad, '') = '' or imprimircomprovantetef is not true)"),
                {{"caixa", r.CodCaixa}}) > 0)
      r.Alterou = true;

    // The operator: the login compares the stored password with the typed one.
    r.CodFuncionario = Garante(
        c, r,
        QStringLiteral(
            "select codfuncionario from funcionario where usuario = :usuario order by codfuncionario"),
        {{"usuario", UsuarioDemo()}},
        QStringLiteral("insert into funcionario (usuario, senha, nome, administrador, inativo, tipousuario) "
                       "values (:usuario, :senha, :nome, true, false, :tipo) returning codfuncionario"),
        {{"usuario", UsuarioDemo()}, {"senha", senhaOperador}, {"nome", "Operador Demo"}, {"tipo", "Geral"}});
    if (Executa(c,
                QStringLiteral(
                    "update funcionario set senha = :senha, inativo = false where codfuncionario = :cod "
                    "and (senha is distinct from :senha2 or inativo)"),
                {{"senha", senhaOperador}, {"cod", r.CodFuncionario}, {"senha2", senhaOperador}}) > 0)
      r.Alterou = true;

    static const char* const unidades[][2] = {{"UN", "0"}, {"KG", "1"}};
    for (const auto& u : unidades)
      Garante(c, r,
              QStringLiteral("select codunidademedida from unidademedida where nomenclatura = :un "
                             "order by codunidademedida"),
              {{"un", u[0]}},
              QStringLiteral(
                  "insert into unidademedida (nomenclatura, vendafracionada) values (:un, :fracionada) "
                  "returning codunidademedida"),
              {{"un", u[0]}, {"fracionada", u[1][0] == '1'}});

    static const ProdutoDemo produtos[] = {
        {"Café Torrado 500g", "UN", "7890000000017", Currency::FromRaw(189000), "09012100"},
        {"Açúcar Cristal 1kg", "UN", "7890000000024", Currency::FromRaw(54900), "17019900"},
        {"Água Mineral 500ml", "UN", "7890000000031", Currency::FromRaw(25000), "22011000"},
        {"Pão Francês", "KG", "7890000000048", Currency::FromRaw(169000), "19059090"},
    };
    for (const ProdutoDemo& p : produtos) {
      const QString codigo = QString::fromLatin1(p.codigoBarra);
      if (Inteiro(c, QStringLiteral("select codproduto from codigobarra where codigobarra = :codigo"),
                  {{"codigo", codigo}})) {
        ++r.Produtos;
        continue;
      }
      r.Alterou = true;
      const int produto = Inteiro(
          c,
          QStringLiteral(
              "insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, "
              "inativo, exibirautoatendimento) values (:descricao, :un, 100, :preco, :preco2, :ncm, "
              ":cst, false, true) returning codproduto"),
          {{"descricao", QString::fromUtf8(p.descricao)},
           {"un", p.unidade},
           {"preco", p.preco},
           {"preco2", p.preco},
           {"ncm", p.ncm},
           {"cst", "102"}});
      Executa(
          c,
          QStringLiteral("insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (:produto, "
                         ":codigo, 1)"),
          {{"produto", produto}, {"codigo", codigo}});
      ++r.Produtos;
    }

    // The demo products' NCMs are known codes, and the products are taxed ("TTT").
    for (const ProdutoDemo& p : produtos)
      Garante(c, r, QStringLiteral("select codncm from ncm where ncm = :ncm order by codncm"), {{"ncm", p.ncm}},
              QStringLiteral("insert into ncm (ncm) values (:ncm) returning codncm"), {{"ncm", p.ncm}});
    if (Executa(c,
                QStringLiteral("update produto set cti = 'TTT' where cti is null and codproduto in (select "
                               "codproduto from codigobarra where codigobarra in ('7890000000017', "
                               "'7890000000024', '7890000000031', '7890000000048'))")) > 0)
      r.Alterou = true;

    // The demo products sell under CFOP 5102 with their CSOSN, so the till finds their tax data.
    const int cfop = Garante(c, r, QStringLiteral("select codcfop from cfop where codigo = :codigo order by codcfop"),
                             {{"codigo", 5102}},
                             QStringLiteral("insert into cfop (codigo) values (:codigo) returning codcfop"),
                             {{"codigo", 5102}});
    if (Executa(c,
                QStringLiteral("update produto set codcfop = :cfop, csosn = coalesce(csosn, cst) where codcfop is "
                               "null and codproduto in (select codproduto from codigobarra where codigobarra in "
                               "('7890000000017', '7890000000024', '7890000000031', '7890000000048'))"),
                {{"cfop", cfop}}) > 0)
      r.Alterou = true;

    // The tax-rate row of the products' CTI and rate: the sale's items take their unit, NCM and tax codes
    // from it when the sale is finished.
    Garante(c, r,
            QStringLiteral("select codaliquotaecf from aliquotaecf where cti = 'TTT' and aliquota = 0 "
                           "order by codaliquotaecf"),
            {},
            QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 0, :cfop) "
                           "returning codaliquotaecf"),
            {{"cfop", cfop}});
    // Goods under tax substitution sell under CFOP 5405: the till checks a rate carries it when it opens.
    const int cfopST = Garante(c, r, QStringLiteral("select codcfop from cfop where codigo = :codigo order by codcfop"),
                               {{"codigo", 5405}},
                               QStringLiteral("insert into cfop (codigo) values (:codigo) returning codcfop"),
                               {{"codigo", 5405}});
    Garante(c, r,
            QStringLiteral("select codaliquotaecf from aliquotaecf where cti = 'FF' and codcfopsaida = :cfop "
                           "order by codaliquotaecf"),
            {{"cfop", cfopST}},
            QStringLiteral("insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('FF', 0, :cfop) "
                           "returning codaliquotaecf"),
            {{"cfop", cfopST}});

    // Customers with credit on account (Ctrl+L shows it; one has an open receivable), one blocked, and a
    // gift list of two demo products (Ctrl+P).
    static const char* const comLimite[][5] = {{"Maria Cliente Demo", "123.456.789-09", "1000", "false", "150"},
                                               {"Ana Bloqueada Demo", "987.654.321-00", "300", "true", "0"}};
    for (const auto& cl : comLimite) {
      const int cod = Garante(
          c, r, QStringLiteral("select codcliente from cliente where cnpjcpf = :doc order by codcliente"),
          {{"doc", cl[1]}},
          QStringLiteral("insert into cliente (razaosocialnome, cnpjcpf, inativo, limite, limitecalculado, "
                         "permitirvenderaprazo, observacao, codcidade) values (:nome, :doc, :inativo, :limite, "
                         ":limite2, true, 'Cliente de demonstração', (select codcidade from emitente limit 1)) "
                         "returning codcliente"),
          {{"nome", QString::fromUtf8(cl[0])},
           {"doc", cl[1]},
           {"inativo", cl[3][0] == 't'},
           {"limite", QString::fromLatin1(cl[2]).toDouble()},
           {"limite2", QString::fromLatin1(cl[2]).toDouble()}});
      const double aberto = QString::fromLatin1(cl[4]).toDouble();
      if (aberto > 0 && !Inteiro(c, QStringLiteral("select count(*) from contasareceber where codcliente = :c"), {{"c", cod}})) {
        r.Alterou = true;
        Executa(c,
                QStringLiteral("insert into contasareceber (codcliente, valor, valorrecebido, dataemissao, "
                               "datavencimento, documento, situacao) values (:c, :v, 0, current_date, "
                               "current_date + 30, 'DEMO', '0')"),
                {{"c", cod}, {"v", aberto}});
      }
    }
    const int lista = Garante(
        c, r, QStringLiteral("select codpresente from presente where nome1 = :n1 and nome2 = :n2 order by codpresente"),
        {{"n1", "Joana"}, {"n2", "Pedro"}},
        QStringLiteral("insert into presente (nome1, nome2) values (:n1, :n2) returning codpresente"),
        {{"n1", "Joana"}, {"n2", "Pedro"}});
    for (const char* codigo : {"7890000000017", "7890000000024"}) {
      const int produto =
          Inteiro(c, QStringLiteral("select codproduto from codigobarra where codigobarra = :codigo"), {{"codigo", codigo}});
      if (produto > 0 && !Inteiro(c, QStringLiteral("select count(*) from produtopresente where codpresente = :l and "
                                                    "codproduto = :p"),
                                  {{"l", lista}, {"p", produto}})) {
        r.Alterou = true;
        Executa(c,
                QStringLiteral("insert into produtopresente (codpresente, codproduto, quantidade, qtdcomprado) "
                               "values (:l, :p, 6, 0)"),
                {{"l", lista}, {"p", produto}});
      }
    }
    // F4 opens the price change of a sold item.
    if (Executa(c, QStringLiteral("update configuracao2 set pdvf4alterarpreco = true where pdvf4alterarpreco is not "
                                  "true")) > 0)
      r.Alterou = true;

    // Leaving the till backs the database up (where the PostgreSQL tools stand beside the program).
    if (Executa(c, QStringLiteral("update configuracao set bkpaofecharpdv = true where bkpaofecharpdv is not true")) > 0)
      r.Alterou = true;

    // Esc closes the demo's messages as Enter does.
    if (Executa(c, QStringLiteral("update configuracao set saircomesc = true where saircomesc is not true")) > 0)
      r.Alterou = true;
    // The cash drawer opens for the forms of payment that ask for it; a POS card payment asks the
    // terminal's authorisation number.
    if (Executa(c, QStringLiteral("update configuracao set abrirgaveta = true, pdvinformacomprovantepos = true "
                                  "where abrirgaveta is not true or pdvinformacomprovantepos is not true")) > 0)
      r.Alterou = true;

    // The NFC-e settings row, in the test environment of the emitter's state.
    if (!Inteiro(c, QStringLiteral("select count(*) from configuracaonfce"))) {
      r.Alterou = true;
      TConfiguracaoNfce nfce;
      nfce.Webservicesuf = QStringLiteral("SP");
      nfce.Webservicesambiente = QStringLiteral("Homologação");
      nfce.Geralsalvar = true;
      nfce.Arquivossalvar = true;
      nfce.Arquivospastamensal = true;
      TbvDAO<TConfiguracaoNfce> dao(&c);
      dao.Insert(true, std::vector<TConfiguracaoNfce*>{&nfce});
    }
    if (!certificado.Pfx.isEmpty()) {
      db::Query q(&c);
      q.SetSQL(QStringLiteral(
          "update configuracaonfce set certificadopfx = :pfx, senhapfx = :senha, "
          "geralidtoken = coalesce(nullif(geralidtoken, ''), '000001'), "
          "geraltoken = coalesce(nullif(geraltoken, ''), 'DEMONSTRACAO0000000000000000000000000') "
          "where certificadopfx is distinct from :pfxatual or senhapfx is distinct from :senhaatual"));
      q.ParamByName(QStringLiteral("pfx")).SetAsBytes(certificado.Pfx);
      q.ParamByName(QStringLiteral("senha")).SetAsString(certificado.Senha);
      q.ParamByName(QStringLiteral("pfxatual")).SetAsBytes(certificado.Pfx);
      q.ParamByName(QStringLiteral("senhaatual")).SetAsString(certificado.Senha);
      q.ExecSQL();
      if (q.RowsAffected() > 0) r.Alterou = true;
      // Without a SEFAZ the demo issues in forced contingency; with BV_DEMO_SEFAZ=1 (scripts/run.sh with its
      // fake SEFAZ) it issues online, and a contingency left from an earlier run is offered to end at start.
      const bool sefaz = qEnvironmentVariable("BV_DEMO_SEFAZ") == u"1";
      if (Executa(c, sefaz ? QStringLiteral("update configuracao set pdvvisualizarimpressoes = true where "
                                            "pdvvisualizarimpressoes is not true")
                           : QStringLiteral("update configuracao set contingenciaforcada = true, "
                                            "pdvvisualizarimpressoes = true where contingenciaforcada is not true "
                                            "or pdvvisualizarimpressoes is not true")) > 0)
        r.Alterou = true;
    }
    // A sandwich sold with add-ons (paid sauces, a free drink), a pack bar code, an alternative code and a
    // brand for the look-ups; the till offers add-ons and shows alternative code A.
    c.ExecSQL(QStringLiteral(
        "insert into grupo (nomegrupo) select g from unnest(array['Molhos Demo', 'Bebidas Demo']) g where not "
        "exists (select 1 from grupo where nomegrupo = g);"
        "insert into marca (descricao) select 'Serra Azul' where not exists (select 1 from marca where descricao = "
        "'Serra Azul');"
        "insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, cti, codcfop, "
        "csosn, inativo, exibirautoatendimento, codgrupo) select n.descricao, 'UN', 100, n.preco, n.preco, b.ncm, "
        "b.cst, b.cti, b.codcfop, b.csosn, false, true, (select codgrupo from grupo where nomegrupo = n.grupo limit "
        "1) from (values ('X-Burguer', 22.00, null), ('Maionese Verde', 2.50, 'Molhos Demo'), ('Bacon Extra', "
        "4.00, 'Molhos Demo'), ('Refrigerante Lata', 6.00, 'Bebidas Demo'), ('Suco Natural', 7.00, "
        "'Bebidas Demo')) n(descricao, preco, grupo) cross join (select p.* from produto p inner join codigobarra "
        "cb on cb.codproduto = p.codproduto where cb.codigobarra = '7890000000017' limit 1) b where not exists "
        "(select 1 from produto where descricao = n.descricao);"
        "insert into codigobarra (codproduto, codigobarra, fatorbaixa) select codproduto, '7890000000055', 1 from "
        "produto where descricao = 'X-Burguer' and not exists (select 1 from codigobarra where codigobarra = "
        "'7890000000055');"
        "insert into codigobarra (codproduto, codigobarra, fatorbaixa, campo1) select codproduto, '17890000000038', "
        "12, 'FARDO 12' from codigobarra where codigobarra = '7890000000031' and not exists (select 1 from "
        "codigobarra where codigobarra = '17890000000038');"
        "insert into produtogrupoadicionais (codproduto, codgrupo, tipo, obs, quantidademinima, quantidademaxima, "
        "posicao) select x.codproduto, g.codgrupo, a.tipo, a.obs, a.minimo, a.maximo, a.posicao from (values "
        "('Molhos Demo', 'Pago', 'Adicionais', 0, 2, 1), ('Bebidas Demo', 'Grátis', 'Bebida do Combo', 1, 1, 2)) "
        "a(grupo, tipo, obs, minimo, maximo, posicao) inner join grupo g on g.nomegrupo = a.grupo cross join (select "
        "codproduto from produto where descricao = 'X-Burguer' limit 1) x where not exists (select 1 from "
        "produtogrupoadicionais pga where pga.codproduto = x.codproduto and pga.codgrupo = g.codgrupo);"
        "update produto set codalternativoa = '5501' where codalternativoa is null and codproduto in (select "
        "codproduto from codigobarra where codigobarra = '7890000000017');"
        "update produto set codmarca = (select codmarca from marca where descricao = 'Serra Azul' limit 1) where "
        "codmarca is null and codproduto in (select codproduto from codigobarra where codigobarra = "
        "'7890000000031');"
        "update configuracao set exibircodalternativoa = true where exibircodalternativoa is not true;"
        "update configuracao2 set pdv_adicionais_produto = true where pdv_adicionais_produto is not true"));
    // The demo groups as tiles of a touch till. With BV_DEMO_TOQUE=1 (BV_TOQUE=1 scripts/run.sh) the till
    // runs by touch and offers finishing a sale as an order; with 0 it runs by keys and issues NFC-e only.
    if (Executa(c, QStringLiteral("update grupo set exibirpdvtouch = true, posicaogrupotablet = case nomegrupo when "
                                  "'Bebidas Demo' then 1 else 2 end where nomegrupo in ('Molhos Demo', 'Bebidas Demo') "
                                  "and exibirpdvtouch is not true")) > 0)
      r.Alterou = true;
    if (const QString toque = qEnvironmentVariable("BV_DEMO_TOQUE"); toque == u"1" || toque == u"0") {
      const QString v = toque == u"1" ? QStringLiteral("true") : QStringLiteral("false");
      if (Executa(c, QStringLiteral("update configuracao set pdvtouch = %1 where pdvtouch is distinct from %1").arg(v)) > 0)
        r.Alterou = true;
      if (Executa(c, QStringLiteral("update configuracao2 set conferenciapdv = %1 where conferenciapdv is distinct "
                                    "from %1").arg(v)) > 0)
        r.Alterou = true;
    }
    // With BV_DEMO_KIOSK=1 (scripts/run.sh) the demo till is a self-service kiosk: its operator logged in by
    // itself, the customer's CPF asked at the start of a turn, TEF credit and debit and the dynamic PIX on the
    // three payment buttons, an idle turn cancelled after 2 minutes; with 0 it is a till again.
    if (const QString k = qEnvironmentVariable("BV_DEMO_KIOSK"); k == u"1" || k == u"0") {
      const QString v = k == u"1" ? QStringLiteral("true") : QStringLiteral("false");
      db::Query q(&c);
      q.SetSQL(QStringLiteral("update caixa set autoatendimento = :ligado, pdvusuariopadrao = :funcionario where "
                              "codcaixa = :caixa and (autoatendimento is distinct from :ligado2 or pdvusuariopadrao "
                              "is distinct from :funcionario2)"));
      q.ParamByName(QStringLiteral("ligado")).SetAsBoolean(k == u"1");
      q.ParamByName(QStringLiteral("ligado2")).SetAsBoolean(k == u"1");
      q.ParamByName(QStringLiteral("funcionario")).SetAsInteger(r.CodFuncionario);
      q.ParamByName(QStringLiteral("funcionario2")).SetAsInteger(r.CodFuncionario);
      q.ParamByName(QStringLiteral("caixa")).SetAsInteger(r.CodCaixa);
      q.ExecSQL();
      if (q.RowsAffected() > 0) r.Alterou = true;
      if (k == u"1")
        Executa(c, QStringLiteral(
                       "update configuracao2 set aa_solicitar_cpf_iniciovenda = true, "
                       "pdv_tempoinatividadecancelarvenda_autoatendimento = 2, pdvcomandatouchfpcredito = f.tef, "
                       "pdvcomandatouchfpdebito = f.tef, pdvcomandatouchfppix = f.pix from (select (select "
                       "min(codformapagamento) from formapagamento where descricao = 'Cartão TEF Débito' and tef) as "
                       "tef, coalesce((select min(codformapagamento) from formapagamento where descricao = 'PIX "
                       "Dinâmico'), (select min(codformapagamento) from formapagamento where descricao = 'PIX')) as "
                       "pix) f"));
    }
    // Operator shifts: F12 opens and ends them, with the opening float, supplies and withdrawals posted to
    // the cash book under their own accounts and a blind count-up at the end.
    Executa(c, QStringLiteral(
        "insert into planoconta (descicao, tipo) select n.d, n.t from (values ('Suprimento de Caixa', 'E'), "
        "('Sangria de Caixa', 'S')) n(d, t) where not exists (select 1 from planoconta p where p.descicao = n.d);"
        "update formapagamento set tipotratamento = 'À Vista' where descricao = 'Dinheiro' and tipotratamento is "
        "null;"
        "update configuracao set supervisor = true, pdvgravasupsangrialivrocaixa = true, pdvcodplanocontasuprimento "
        "= (select min(codplanoconta) from planoconta where descicao = 'Suprimento de Caixa'), "
        "pdvcodplanocontasangria = (select min(codplanoconta) from planoconta where descicao = 'Sangria de Caixa') "
        "where supervisor is not true;"
        "update configuracao2 set pdvfechamentoascegas = true where pdvfechamentoascegas is not true"));
    // A soap sold as buy 3 pay 2: the third unit's price comes off when the payment opens (F3), after an
    // alert of the discount.
    c.ExecSQL(QStringLiteral(
        "insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, cti, codcfop, "
        "csosn, inativo, exibirautoatendimento) select 'Sabonete Erva-Doce 90g', 'UN', 100, 9.00, 9.00, b.ncm, "
        "b.cst, b.cti, b.codcfop, b.csosn, false, true from (select p.* from produto p inner join codigobarra cb on "
        "cb.codproduto = p.codproduto where cb.codigobarra = '7890000000017' limit 1) b where not exists (select 1 "
        "from produto where descricao = 'Sabonete Erva-Doce 90g');"
        "insert into codigobarra (codproduto, codigobarra, fatorbaixa) select codproduto, '7890000000062', 1 from "
        "produto where descricao = 'Sabonete Erva-Doce 90g' and not exists (select 1 from codigobarra where "
        "codigobarra = '7890000000062');"
        "insert into promocao (descricao, tipopromocao, status) select 'Leve 3 Pague 2 Sabonete', 'Leve e Pague', "
        "true where not exists (select 1 from promocao where descricao = 'Leve 3 Pague 2 Sabonete');"
        "insert into promocaoproduto (codpromocao, codproduto, leve, pague, maximo) select pr.codpromocao, "
        "p.codproduto, 3, 2, 0 from promocao pr cross join produto p where pr.descricao = 'Leve 3 Pague 2 Sabonete' "
        "and p.descricao = 'Sabonete Erva-Doce 90g' and not exists (select 1 from promocaoproduto pp where "
        "pp.codpromocao = pr.codpromocao and pp.codproduto = p.codproduto);"
        "update configuracao2 set pdvalertamoleveepagueefetivar = true, pdvalertapromoleveepague = true where "
        "pdvalertamoleveepagueefetivar is not true or pdvalertapromoleveepague is not true"));
    // A sales order of the back office waiting for the till (F5 imports it): two items and a cash payment.
    // A new one is added whenever the last one was imported; the waiting one is always dated today.
    c.ExecSQL(QStringLiteral(
        "insert into pedidovenda (codcliente, status, tipo, datapedido, horapedido, valortotalprodutos, "
        "valortotalpedido, desconto, acrescimo, codformapagamento, observacao) select c.codcliente, 'A', 'P', "
        "current_date, localtime(0), 54.27, 54.27, 0, 0, (select codformapagamento from formapagamento where "
        "descricao = 'Dinheiro' limit 1), 'DAV Demo' from cliente c where c.razaosocialnome = 'Maria Cliente Demo' "
        "and not exists (select 1 from pedidovenda where observacao = 'DAV Demo' and coalesce(numeronfecf, '') = '' "
        "and codvenda is null) limit 1;"
        "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal, "
        "descontoitem, acrescimoitem) select pv.codpedidovenda, cb.codproduto, i.q, i.u, i.t, 0, 0 from pedidovenda "
        "pv cross join (values ('7890000000017', 2, 18.90, 37.80), ('7890000000024', 3, 5.49, 16.47)) i(cb, q, u, t) "
        "inner join codigobarra cb on cb.codigobarra = i.cb where pv.observacao = 'DAV Demo' and "
        "coalesce(pv.numeronfecf, '') = '' and pv.codvenda is null and not exists (select 1 from produtopedidovenda "
        "ppv where ppv.codpedidovenda = pv.codpedidovenda);"
        "update pedidovenda set datapedido = current_date where observacao = 'DAV Demo' and "
        "coalesce(numeronfecf, '') = '' and codvenda is null and datapedido <> current_date;"
        "update configuracao set importardavretaguarda = true, pdvimportapagamentopedido = true, "
        "importarcomandamesabalcao = false where importardavretaguarda is not true or pdvimportapagamentopedido is "
        "not true or importarcomandamesabalcao is not false"));
    // Restaurant tables: "1" and "Varanda 2" with their bill asked for, comanda "21" still open, each with
    // an order of two items taken by a waiter (seller Beto); a table imported is opened again on the next
    // start. With BV_DEMO_MESAS=1 (scripts/run.sh) F5 imports tables and comandas by their typed number
    // instead of sales orders.
    c.ExecSQL(QStringLiteral(
        "insert into mesa (nome, status) select n.nome, 'LIVRE' from (values ('1'), ('Varanda 2'), ('21')) n(nome) "
        "where not exists (select 1 from mesa m where m.nome = n.nome);"
        "with livres as (select m.codmesa, m.nome from mesa m where m.nome in ('1', 'Varanda 2', '21') and "
        "coalesce(m.status, 'LIVRE') = 'LIVRE'), novos as (insert into pedido (codmesa, codvendedor, fechado, "
        "cancelado, numpessoas, dataemisao, horasaida, datahoraabertura) select l.codmesa, (select min(codvendedor) "
        "from vendedor), l.nome <> '21', false, 2, current_date, to_char(localtime, 'HH24:MI'), localtimestamp(0) "
        "from livres l returning codpedido, codmesa) update mesa m set status = 'ABERTA', codpedido = n.codpedido "
        "from novos n where m.codmesa = n.codmesa;"
        "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
        "situacao, sequenciaacrescimo, datahorainsercao) select m.codpedido, cb.codproduto, i.q, i.u, i.t, i.t, "
        "'Válido', 0, localtimestamp(0) from mesa m cross join (values ('7890000000017', 1, 18.90, 18.90), "
        "('7890000000024', 2, 5.49, 10.98)) i(cb, q, u, t) inner join codigobarra cb on cb.codigobarra = i.cb "
        "where m.nome in ('1', 'Varanda 2', '21') and m.status = 'ABERTA' and not exists (select 1 from "
        "produtopedido pp where pp.codpedido = m.codpedido);"
        "update pedido p set valortotalproduto = t.total, valortotalprod = t.total, valortotalgeral = t.total, "
        "valortotalnf = t.total from (select pp.codpedido, sum(pp.totalproduto) as total from produtopedido pp "
        "group by pp.codpedido) t where t.codpedido = p.codpedido and p.codvenda is null and "
        "coalesce(p.valortotalnf, 0) = 0"));
    // A delivery of the kitchen waiting for the till (F5 with the table and delivery import, "Entrega/Balcão"):
    // two items, the fee of the customer's neighbourhood and a card paid in advance. A new one is added
    // whenever the last one was imported; the waiting one is always requested today.
    c.ExecSQL(QStringLiteral(
        "insert into bairro (nome, taxa) select 'Centro', 6.50 where not exists (select 1 from bairro where "
        "upper(nome) = 'CENTRO');"
        "update cliente set bairro = 'Centro', logradouro = coalesce(nullif(logradouro, ''), 'Rua das Flores'), "
        "numero = coalesce(nullif(numero, ''), '100') where razaosocialnome = 'Maria Cliente Demo' and "
        "coalesce(bairro, '') = '';"
        "insert into entrega (codcliente, tipo, status, totalprodutos, taxaentrega, acrescimoentrega, "
        "descontoentrega, taxatotalgeral, observacoes, datahorasolicitacao) select c.codcliente, 'ENTREGA', "
        "'Fechada', 54.27, b.taxa, 0, 0, 54.27 + b.taxa, 'Entrega Demo', now() from cliente c cross join (select "
        "taxa from bairro where upper(nome) = 'CENTRO' order by codbairro limit 1) b where c.razaosocialnome = "
        "'Maria Cliente Demo' and not exists (select 1 from entrega where observacoes = 'Entrega Demo' and "
        "coalesce(codvenda, 0) = 0) limit 1;"
        "insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
        "sequenciaacrescimo, cancelado, observacoes, datahorainsercao) select e.codentrega, cb.codproduto, i.q, "
        "i.u, i.t, 0, false, i.o, now() from entrega e cross join (values ('7890000000017', 2, 18.90, 37.80, "
        "'moído na hora'), ('7890000000024', 3, 5.49, 16.47, '')) i(cb, q, u, t, o) inner join codigobarra cb on "
        "cb.codigobarra = i.cb where e.observacoes = 'Entrega Demo' and coalesce(e.codvenda, 0) = 0 and not "
        "exists (select 1 from produtoentrega pe where pe.codentrega = e.codentrega);"
        "insert into pagamentoparcial (codentrega, codformapagamento, descformapgto, valorpago, troco, cancelado, "
        "datahorainsercao) select e.codentrega, fp.codformapagamento, fp.descricao, 20, 0, false, now() from "
        "entrega e cross join (select codformapagamento, descricao from formapagamento where descricao = "
        "'Cartão de Crédito' order by codformapagamento limit 1) fp where e.observacoes = 'Entrega Demo' and "
        "coalesce(e.codvenda, 0) = 0 and not exists (select 1 from pagamentoparcial pp where pp.codentrega = "
        "e.codentrega);"
        "update entrega set datahorasolicitacao = now() where observacoes = 'Entrega Demo' and coalesce(codvenda, "
        "0) = 0 and datahorasolicitacao < current_date"));
    // Delivery fees by neighbourhood: the payment screen's F7 lists them.
    c.ExecSQL(QStringLiteral(
        "update configuracao2 set pdvtaxaentregaporbairro = true;"
        "insert into bairro (nome, taxa) select v.nome, v.taxa from (values ('Jardim América', 8.00), ('Vila Nova', "
        "5.00)) v(nome, taxa) where not exists (select 1 from bairro b where upper(b.nome) = upper(v.nome))"));
    if (qEnvironmentVariable("BV_DEMO_MESAS") == u"1")
      c.ExecSQL(QStringLiteral(
          "update configuracao set importardavretaguarda = false, importarcomandamesabalcao = true, "
          "pdvimportacomandarapida = true, tipomesa = true"));
    // With BV_DEMO_ENTREGAS=1 F5 on a free till opens the table and delivery selection screen.
    else if (qEnvironmentVariable("BV_DEMO_ENTREGAS") == u"1")
      c.ExecSQL(QStringLiteral("update configuracao set importardavretaguarda = false, importarcomandamesabalcao = "
                               "true, pdvimportacomandarapida = false"));
    // With BV_DEMO_FARMACIA=1 (scripts/run.sh, which starts the programme's stand-in service) the shop is a
    // pharmacy: a controlled medicine with two batches (its prescription and batches asked at the
    // finishing), a Farmácia Popular medicine (Ctrl+F), the seller "Vendedor Farmácia" and the shop with
    // their logins at the stand-in, and the ministry's share paid in the form "Farmácia Popular".
    const bool farmacia = qEnvironmentVariable("BV_DEMO_FARMACIA") == u"1";
    c.ExecSQL(QStringLiteral("update emitente set farmacia = %1").arg(farmacia ? "true" : "false"));
    if (farmacia) {
      c.ExecSQL(QStringLiteral(
          "insert into ncm (ncm) select '30049099' where not exists (select 1 from ncm where ncm = '30049099');"
          "insert into produto (descricao, unidademedida, quantidade, preco, precorevenda, ncm, cst, cti, codcfop, "
          "csosn, inativo, exibirautoatendimento, controlado, antimicrobiano, registroms, precofp, "
          "quantidadefarmaciapopular) select n.descricao, 'CX', 100, n.preco, n.preco, '30049099', b.cst, b.cti, "
          "b.codcfop, b.csosn, false, false, n.controlado, false, n.registro, n.precofp, n.qtd from (values "
          "('Clonazepam 2mg 30 comp', 15.00, true, '1098000010011', 0, 0), ('Losartana 50mg 30 comp', 12.00, "
          "false, '1004303690017', 10.00, 30)) n(descricao, preco, controlado, registro, precofp, qtd) cross join "
          "(select p.* from produto p inner join codigobarra cb on cb.codproduto = p.codproduto where "
          "cb.codigobarra = '7890000000017' limit 1) b where not exists (select 1 from produto where descricao = "
          "n.descricao);"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa) select p.codproduto, n.cb, 1 from (values "
          "('Clonazepam 2mg 30 comp', '7896004700038'), ('Losartana 50mg 30 comp', '7896004700014')) n(descricao, "
          "cb) inner join produto p on p.descricao = n.descricao where not exists (select 1 from codigobarra where "
          "codigobarra = n.cb);"
          "insert into loteproduto (codproduto, numerolote, quantidadelote, datacompra, datavalidade) select "
          "p.codproduto, n.lote, 50, current_date - 30, current_date + n.dias from (values ('CZ-2026A', 180), "
          "('CZ-2026B', 360)) n(lote, dias) cross join produto p where p.descricao = 'Clonazepam 2mg 30 comp' and "
          "not exists (select 1 from loteproduto l where l.numerolote = n.lote);"
          // The purchase date is the NFC-e's date of manufacture (dFab), which the document requires.
          "update loteproduto set datacompra = current_date - 30 where numerolote in ('CZ-2026A', 'CZ-2026B') and "
          "datacompra is null;"
          "insert into formapagamento (descricao, nomepagamentonfce, parcelas, intervalo, diasprimeiracobranca, "
          "cartao, cartaopos, permitetroco, abrirgaveta, exibirpdv, posicao, pdvlivrocaixa, troca) select "
          "'Farmácia Popular', 'Outros', 1, 0, 0, false, false, false, false, false, 99, true, false where not "
          "exists (select 1 from formapagamento where descricao = 'Farmácia Popular');"
          "insert into vendedor (nome, usuariofp, senhafp) select 'Vendedor Farmácia', 'vendedor', 'senha-vendedor' "
          "where not exists (select 1 from vendedor where nome = 'Vendedor Farmácia');"
          "update configuracao set utilizafarmaciapopular = true, usuariofp = 'farmacia', senhafp = "
          "'senha-farmacia', hambientefarmaciapopular = 'Homologação', codformapagamentofp = (select "
          "codformapagamento from formapagamento where descricao = 'Farmácia Popular' limit 1)"));
    } else {
      c.ExecSQL(QStringLiteral("update configuracao set utilizafarmaciapopular = false"));
      }
    // With BV_DEMO_COMANDA=1 (scripts/run.sh) the till is a self-service payment point for comandas: it logs
    // in by itself as the demo operator and shows the comanda screen; comanda "22" opens beside "1" and
    // "21", and both card buttons charge the TEF debit. With 0 it is an ordinary till again.
    if (const QString comanda = qEnvironmentVariable("BV_DEMO_COMANDA"); comanda == u"1" || comanda == u"0") {
      db::Query q(&c);
      q.SetSQL(QStringLiteral("update caixa set pdvcomandatouch = :liga, pdvusuariopadrao = case when :liga2 then "
                              ":funcionario else pdvusuariopadrao end where codcaixa = :caixa and pdvcomandatouch "
                              "is distinct from :liga3"));
      q.ParamByName(QStringLiteral("liga")).SetAsBoolean(comanda == u"1");
      q.ParamByName(QStringLiteral("liga2")).SetAsBoolean(comanda == u"1");
      q.ParamByName(QStringLiteral("liga3")).SetAsBoolean(comanda == u"1");
      q.ParamByName(QStringLiteral("funcionario")).SetAsInteger(r.CodFuncionario);
      q.ParamByName(QStringLiteral("caixa")).SetAsInteger(r.CodCaixa);
      q.ExecSQL();
      if (q.RowsAffected() > 0) r.Alterou = true;
    }
    if (qEnvironmentVariable("BV_DEMO_COMANDA") == u"1") {
      c.ExecSQL(QStringLiteral(
          "update configuracao2 set falarpdvtouch = true, pdvcomandatouchfpcredito = f.cod, pdvcomandatouchfpdebito "
          "= f.cod from (select min(codformapagamento) as cod from formapagamento where descricao = 'Cartão TEF "
          "Débito') f where f.cod is not null;"
          "insert into mesa (nome, status) select '22', 'LIVRE' where not exists (select 1 from mesa where nome = "
          "'22');"
          "with livre as (select codmesa from mesa where nome = '22' and coalesce(status, 'LIVRE') = 'LIVRE'), novo as "
          "(insert into pedido (codmesa, codvendedor, fechado, cancelado, numpessoas, dataemisao, horasaida, "
          "datahoraabertura) select l.codmesa, (select min(codvendedor) from vendedor), false, false, 1, "
          "current_date, to_char(localtime, 'HH24:MI'), localtimestamp(0) from livre l returning codpedido, codmesa) "
          "update mesa m set status = 'ABERTA', codpedido = n.codpedido from novo n where m.codmesa = n.codmesa;"
          "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
          "situacao, sequenciaacrescimo, datahorainsercao) select m.codpedido, cb.codproduto, 1, 5.49, 5.49, 5.49, "
          "'Válido', 0, localtimestamp(0) from mesa m inner join codigobarra cb on cb.codigobarra = '7890000000024' "
          "where m.nome = '22' and m.status = 'ABERTA' and not exists (select 1 from produtopedido pp where "
          "pp.codpedido = m.codpedido);"
          "update pedido p set valortotalproduto = t.total, valortotalprod = t.total, valortotalgeral = t.total, "
          "valortotalnf = t.total from (select pp.codpedido, sum(pp.totalproduto) as total from produtopedido pp "
          "group by pp.codpedido) t where t.codpedido = p.codpedido and p.codvenda is null and "
          "coalesce(p.valortotalnf, 0) = 0"));
    }
    // A shift of yesterday on the demo till, ended, with a supply, a withdrawal and a cash adjustment, so that
    // the shift-end reprint has a report to show.
    {
      db::Query q(&c);
      q.SetSQL(QStringLiteral(
          "with m as (insert into movimentoacumulado (codcaixa, codfuncionario, datainicial, datafinal, uuid) select "
          ":caixa, :funcionario, current_date - 1 + time '08:00', current_date - 1 + time '18:00', 'demo-fechamento' "
          "where not exists (select 1 from movimentoacumulado where uuid = 'demo-fechamento') returning "
          "codmovimentoacumulado), o as (insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, "
          "motivo, valoroperacao, codmovimentoacumulado, fechamento) select :caixa2, :funcionario2, current_date - 1 + "
          "t.hora, t.tipo, t.motivo, t.valor, m.codmovimentoacumulado, false from m cross join (values (time '08:00', "
          "'Suprimento', 'Abertura de Caixa', 100), (time '15:30', 'Sangria', 'Troco para o cofre', 20)) t(hora, tipo, "
          "motivo, valor) returning 1) insert into ajustepagamentorest (codformapagamento, valor, codmovimentoacumulado, "
          "datahora) select (select codformapagamento from formapagamento where descricao = 'Dinheiro' order by "
          "codformapagamento limit 1), 35, m.codmovimentoacumulado, current_date - 1 + time '12:00' from m"));
      q.ParamByName(QStringLiteral("caixa")).SetAsInteger(r.CodCaixa);
      q.ParamByName(QStringLiteral("caixa2")).SetAsInteger(r.CodCaixa);
      q.ParamByName(QStringLiteral("funcionario")).SetAsInteger(r.CodFuncionario);
      q.ParamByName(QStringLiteral("funcionario2")).SetAsInteger(r.CodFuncionario);
      q.ExecSQL();
      if (q.RowsAffected() > 0) r.Alterou = true;
    }
    c.Commit();
  } catch (...) {
    c.Rollback();
    throw;
  }
  return r;
}

} // namespace bv::maint
