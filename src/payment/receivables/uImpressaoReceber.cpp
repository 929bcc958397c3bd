// The settlement receipt and the promissory note of a remaining instalment, as reports of the till's
// report engine printed on the station's printer.
#include "payment/receivables/uReceber.h"

#include "frame/uFuncoesUteis.h"
#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/BrFormat.h"
#include "till/reports/uFuncoesPDVRelatorio.h"

#include <cmath>

using namespace bv::report;

namespace {

// Serves both parties of the note: Emitente leaves Codigo at 0, and Cliente leaves Cep empty
// because its query does not select it.
struct TEndereco {
  QString Nome, CnpjCpf, Ie, Linha1, Cep;
  int32_t Codigo = 0;
};

// A column the query lacks and a null one both give empty text, so a missing detail leaves a gap
// on the note rather than stopping it.
QString Texto(bv::db::Query& q, const char* campo)
{
  const bv::db::Field* f = q.FindField(QLatin1String(campo));
  return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// "logradouro  numero  complemento - bairro cidade / uf"
QString Endereco(bv::db::Query& q)
{
  // The separators are written even when a part is empty, so an address without a city still ends
  // in " / ". Both queries must use these column names.
  return Texto(q, "logradouro") + QStringLiteral("  ") + Texto(q, "numero") + QStringLiteral("  ") +
         Texto(q, "complemento") + QStringLiteral(" - ") + Texto(q, "bairro") + QLatin1Char(' ') +
         Texto(q, "nomecidade") + QStringLiteral(" / ") + Texto(q, "uf");
}

// Takes the issuer with the lowest code. The left join keeps one without a city; with no issuer at
// all, the fields come back empty and the note is still built.
TEndereco Emitente(bv::db::Connection* conn)
{
  bv::db::Query q(conn);
  q.SetSQL(QStringLiteral("select e.razaosocial, e.cnpjcpf, e.inscricaoestadualrg, e.logradouro, e.numero, "
                          "e.complemento, e.bairro, c.nomecidade, c.uf, e.cep from emitente e left join cidade c "
                          "on c.codcidade = e.codcidade order by e.codemitente limit 1"));
  q.Open();
  TEndereco r;
  if (q.IsEmpty()) return r;
  r.Nome = Texto(q, "razaosocial");
  r.CnpjCpf = Texto(q, "cnpjcpf");
  r.Ie = Texto(q, "inscricaoestadualrg");
  r.Linha1 = Endereco(q);
  r.Cep = Texto(q, "cep");
  return r;
}

TEndereco Cliente(int32_t codcliente, bv::db::Connection* conn)
{
  // A customer without a city still gets his name and document on the note.
  bv::db::Query QDadosCliente(conn);
  QDadosCliente.SetSQL(QStringLiteral(
      "select c.codcliente, c.razaosocialnome, c.cnpjcpf, c.inscricaoestadualrg, c.logradouro, c.numero, "
      "c.complemento, c.bairro, d.nomecidade, d.uf from cliente c left join cidade d on d.codcidade = c.codcidade "
      "where c.codcliente = :codcliente"));
  QDadosCliente.ParamByName(u"codcliente").SetAsInteger(codcliente);
  QDadosCliente.Open();
  TEndereco r;
  // Set before the empty check, so the note shows the customer's code even when no row is found
  // for it.
  r.Codigo = codcliente;
  if (QDadosCliente.IsEmpty()) return r;
  r.Nome = Texto(QDadosCliente, "razaosocialnome");
  r.CnpjCpf = Texto(QDadosCliente, "cnpjcpf");
  r.Ie = Texto(QDadosCliente, "inscricaoestadualrg");
  r.Linha1 = Endereco(QDadosCliente);
  return r;
}

// A text line of the roll's width.
void Linha(Banda& b, double& y, const QString& texto, double tamanho = 8, bool negrito = false,
           Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop)
{
  // The name comes from the number of objects already in the band, which only grows here, so each
  // line's name differs. The width of 76 is the 80 of the page less its two margins of 2.
  Objeto o = Objeto::NovoMemo(QStringLiteral("L%1").arg(b.Objetos.size()), {0, y, 76, 4}, texto, true, tamanho);
  o.Negrito = negrito;
  o.Alinhamento = alinhamento;
  b.Objetos.push_back(o);
  // Moves the caller's position past the box of 4 and a gap of 0.5, so the next call writes right
  // below.
  y += 4.5;
}

// Two captions side by side, each over its value.
void Colunas(Banda& b, double& y, const QString& rotulo1, const QString& valor1, const QString& rotulo2,
             const QString& valor2, double tamanho = 7)
{
  // Two halves of 38 fill the 76 of a full line.
  const double meia = 38;
  // Captures y by reference, so the same lambda writes the captions and, once y has moved, the
  // values under them.
  const auto celula = [&](double x, const QString& texto) {
    b.Objetos.push_back(
        Objeto::NovoMemo(QStringLiteral("L%1").arg(b.Objetos.size()), {x, y, meia, 4}, texto, true, tamanho));
  };
  celula(0, rotulo1);
  celula(meia, rotulo2);
  y += 4.5;
  celula(0, valor1);
  celula(meia, valor2);
  y += 4.5;
}

// The instalments marked as settled in this operation, in the list's order, with the sale or order behind
// each; the receipt takes their codes as numbers, never as SQL text.
std::vector<bv::relatorios::TContaRecebida> ListaContasMarcadas(const std::vector<TParcelaReceber>& Lista)
{
  // Stays empty when no instalment is marked.
  std::vector<bv::relatorios::TContaRecebida> recebidas;
  for (const TParcelaReceber& p : Lista)
    if (p.Marcado) recebidas.push_back({p.Codcontasarecebeer, p.Codvenda, p.Codpedidovenda});
  return recebidas;
}

} // namespace

void TImpressaoReceber::ImprimeComprovanteRecebimento(int32_t Codcliente, const std::vector<TParcelaReceber>& Lista,
                                                      bv::db::Connection*)
{
  // The receipt needs only the customer and the marked codes, so the connection parameter has no
  // name and is not used.
  bv::relatorios::ImprimeComprovanteRecebimento(Codcliente, ListaContasMarcadas(Lista));
}

void TImpressaoReceber::ImprimirPromissoria(int32_t Codcliente, const QString& Documento, TDate DataEmissao,
                                            TDate DataVencimento, Currency ValorResto, bv::db::Connection* Conexao)
{
  // Promissoria only builds the report; nothing is printed until the call after it.
  Relatorio r = Promissoria(Codcliente, Documento, DataEmissao, DataVencimento, ValorResto, Conexao);
  TFuncoesUteis::ImprimeRelatorio(r, false);
}

Relatorio TImpressaoReceber::Promissoria(int32_t Codcliente, const QString& Documento, TDate DataEmissao,
                                         TDate DataVencimento, Currency ValorResto, bv::db::Connection* Conexao)
{
  // Issuer and customer are both read on this one connection.
  bv::db::Connection* conn = bv::ConexaoOuPadrao(Conexao, QStringLiteral("TImpressaoReceber"));
  const TEndereco emitente = Emitente(conn);
  const TEndereco cliente = Cliente(Codcliente, conn);
  Pagina p;
  p.Largura = 80;
  p.Altura = 150;
  p.MargemEsquerda = p.MargemDireita = p.MargemSuperior = p.MargemInferior = 2;
  Relatorio r(QStringLiteral("frxRPromissoriaResto"), p);
  r.Titulo = QStringLiteral("Nota Promissória");
  // A reference to the band held by r, so whatever is added to t is in the report returned. Its
  // height of 0 is replaced once the content is known.
  Banda& t = r.Adiciona({QStringLiteral("Titulo"), TipoBanda::Titulo, 0});
  // The position runs down the note through every call below, so the order of the calls is the
  // order on paper.
  double y = 0;
  const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignTop;
  Linha(t, y, QStringLiteral("NOTA PROMISSÓRIA"), 11, true, centro);
  Linha(t, y, emitente.Nome, 8, true);
  Linha(t, y, emitente.Linha1 + QStringLiteral(" CEP: ") + emitente.Cep, 7);
  Colunas(t, y, QStringLiteral("CNPJ/CPF"), emitente.CnpjCpf, QStringLiteral("Inscrição Estadual"), emitente.Ie);
  t.Objetos.push_back(Objeto::NovaLinha(QStringLiteral("Regua"), 0, y, 76));
  y += 1.5;
  Linha(t, y, QStringLiteral("Código: ") + QString::number(cliente.Codigo));
  Linha(t, y, QStringLiteral("Cliente"));
  Linha(t, y, cliente.Nome);
  Linha(t, y, QStringLiteral("CNPJ/CPF: ") + cliente.CnpjCpf);
  Linha(t, y, cliente.Linha1, 7);
  y += 2;
  Linha(t, y, QStringLiteral("Emissão: ") + bv::DateToStr(DataEmissao));
  Linha(t, y, QStringLiteral("Documento: R - ") + Documento);
  Linha(t, y, QStringLiteral("Vencimento: ") + bv::DateToStr(DataVencimento));
  Linha(t, y, QStringLiteral("Valor: ") + bv::FormatMoneyRS(ValorResto), 9, true);
  // Leaves blank space above the line for the signature. The line starts at 8 and is 60 long,
  // which leaves 8 on the right and centres it in 76.
  y += 10;
  t.Objetos.push_back(Objeto::NovaLinha(QStringLiteral("Assinatura"), 8, y, 60));
  y += 1;
  Linha(t, y, QStringLiteral("Assinatura do cliente"), 8, false, centro);
  y += 2;
  Linha(t, y,
        QStringLiteral("Autorizo incluir meu nome no SPC e Serasa caso o pagamento não seja efetuado até cinco dias "
                       "após o vencimento."),
        6, false, centro);
  // The band's height follows from where the text ended: y is 88.5 here, so it becomes 94.5,
  // within the page's 150. A line added above moves it by 4.5 by itself, but the page height stays
  // fixed.
  t.Altura = y + 6;
  return r;
}
