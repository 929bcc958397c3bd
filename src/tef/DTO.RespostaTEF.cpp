#include "tef/DTO.RespostaTEF.h"

#include "platform/rtl/BrFormat.h"
#include "tef/DTO.Transacao.h"
#include "tef/KitTEFComum.h"

#include <cmath>

using namespace bv;

const EntityMeta& TRespostaTEF::Meta()
{
  static const EntityMeta& m = entity<TRespostaTEF>("DTO.RespostaTEF.TRespostaTEF")
                                   .tabela("respostatef", "respostatef", "r")
                                   .colunasSemAlias()
                                   .prop(BV_MEMBRO(Id), PKMy | AutoIncMy | IgnorePg)
                                   .prop(BV_MEMBRO(Empresa_id), PKMy | IgnorePg)
                                   .prop(BV_MEMBRO(Codrespostatef), PKPg | IgnoreMy)
                                   .prop(BV_MEMBRO(Header))
                                   .prop(BV_MEMBRO(Nsu))
                                   .prop(BV_MEMBRO(Rede))
                                   .prop(BV_MEMBRO(Datahoratransacaocancelada))
                                   .prop(BV_MEMBRO(Datahoratransacaocomprovante))
                                   .prop(BV_MEMBRO(Datahoratransacaohost))
                                   .prop(BV_MEMBRO(Datahoratransacaolocal))
                                   .prop(BV_MEMBRO(Bin))
                                   .prop(BV_MEMBRO(Valortotal))
                                   .prop(BV_MEMBRO(Debito))
                                   .prop(BV_MEMBRO(Credito))
                                   .prop(BV_MEMBRO(Voucher))
                                   .prop(BV_MEMBRO(Digitado))
                                   .prop(BV_MEMBRO(Parceladopor))
                                   .prop(BV_MEMBRO(Tipooperacao))
                                   .prop(BV_MEMBRO(Codcredenciadora))
                                   .prop(BV_MEMBRO(Cnpjcredenciadora))
                                   .prop(BV_MEMBRO(Bandeira))
                                   .prop(BV_MEMBRO(Autorizacao))
                                   .prop(BV_MEMBRO(Donocartao))
                                   .prop(BV_MEMBRO(Dataexpiracao))
                                   .prop(BV_MEMBRO(Ultimosquatrodigitos))
                                   .prop(BV_MEMBRO(Estabelecimento))
                                   .prop(BV_MEMBRO(Codigobandeirapadrao))
                                   .prop(BV_MEMBRO(Nsu_tef))
                                   .prop(BV_MEMBRO(Sucesso))
                                   .prop(BV_MEMBRO(Agencia))
                                   .prop(BV_MEMBRO(Agenciadc))
                                   .prop(BV_MEMBRO(Autenticacao))
                                   .prop(BV_MEMBRO(Arqbackup))
                                   .prop(BV_MEMBRO(Arqresppendente))
                                   .prop(BV_MEMBRO(Viaclientereduzida))
                                   .prop(BV_MEMBRO(Banco))
                                   .prop(BV_MEMBRO(Cheque))
                                   .prop(BV_MEMBRO(Chequedc))
                                   .prop(BV_MEMBRO(Cmc7))
                                   .prop(BV_MEMBRO(Cnfenviado))
                                   .prop(BV_MEMBRO(Codigoautorizacaotransacao))
                                   .prop(BV_MEMBRO(Codigooperadoracelular))
                                   .prop(BV_MEMBRO(Conta))
                                   .prop(BV_MEMBRO(Contadc))
                                   .prop(BV_MEMBRO(Datacheque))
                                   .prop(BV_MEMBRO(Datapredatado))
                                   .prop(BV_MEMBRO(Documentopessoa))
                                   .prop(BV_MEMBRO(Finalizacao))
                                   .prop(BV_MEMBRO(Moeda))
                                   .prop(BV_MEMBRO(Nomeadministradora))
                                   .prop(BV_MEMBRO(Nomeoperadoracelular))
                                   .prop(BV_MEMBRO(Nsutransacaocancelada))
                                   .prop(BV_MEMBRO(Numerolotetransacao))
                                   .prop(BV_MEMBRO(Numerorecargacelular))
                                   .prop(BV_MEMBRO(Qtdparcelas))
                                   .prop(BV_MEMBRO(Statustransacao))
                                   .prop(BV_MEMBRO(Textoespecialcliente))
                                   .prop(BV_MEMBRO(Textoespecialoperador))
                                   .prop(BV_MEMBRO(Tipopessoa))
                                   .prop(BV_MEMBRO(Tipotransacao))
                                   .prop(BV_MEMBRO(Trailer))
                                   .prop(BV_MEMBRO(Valororiginal))
                                   .prop(BV_MEMBRO(Valorrecargacelular))
                                   .prop(BV_MEMBRO(Saque))
                                   .prop(BV_MEMBRO(Desconto))
                                   .prop(BV_MEMBRO(Taxaservico))
                                   .prop(BV_MEMBRO(Documentovinculado))
                                   .prop(BV_MEMBRO(Tipoparcelamento))
                                   .prop(BV_MEMBRO(Imagemcomprovante1avia))
                                   .prop(BV_MEMBRO(Imagemcomprovante2avia))
                                   .prop(BV_MEMBRO(Datavencimento))
                                   .prop(BV_MEMBRO(Instituicao))
                                   .prop(BV_MEMBRO(Modalidadepagto))
                                   .prop(BV_MEMBRO(Modalidadepagtodescrita))
                                   .prop(BV_MEMBRO(Modalidadepagtoextenso))
                                   .prop(BV_MEMBRO(Codigoredeautorizada))
                                   .prop(BV_MEMBRO(Valorentradacdc))
                                   .prop(BV_MEMBRO(Dataentradacdc))
                                   .prop(BV_MEMBRO(Idpagamento))
                                   .prop(BV_MEMBRO(Idrespostafiscal))
                                   .prop(BV_MEMBRO(Serialpos))
                                   .prop(BV_MEMBRO(Confirmar))
                                   .prop(BV_MEMBRO(Qrcode))
                                   .prop(BV_MEMBRO(Idcarteiradigital))
                                   .prop(BV_MEMBRO(Nomecarteiradigital))
                                   .prop(BV_MEMBRO(Codigopsp))
                                   .prop(BV_MEMBRO(Transacaoaprovada))
                                   .prop(BV_MEMBRO(E2E))
                                   .build();
  return m;
}
namespace {

QString Linhas(const QStringList& l)
{
  QString r;
  for (const QString& s : l)
    r += s + QStringLiteral("\r\n");
  return r;
}

TDate SoData(TDateTime d)
{
  return TDate(std::floor(d.Val));
}

} // namespace

void TRespostaTEF::FromKitTEFResp(const tef::TKitTEFResp& r)
{
  static const char* const parcelado[] = {"Nenhum", "ADM", "Loja"};
  static const char* const operacao[] = {"Outras", "Avista", "Parcelado", "PreDatado"};
  Header = r.Header;
  Nsu = r.NSU;
  Rede = r.Rede;
  Datahoratransacaocancelada = r.DataHoraTransacaoCancelada;
  Datahoratransacaocomprovante = r.DataHoraTransacaoComprovante;
  Datahoratransacaohost = r.DataHoraTransacaoHost;
  Datahoratransacaolocal = r.DataHoraTransacaoLocal;
  Bin = r.BIN;
  Valortotal = r.ValorTotal;
  Debito = r.Debito;
  Credito = r.Credito;
  Voucher = r.Voucher;
  Digitado = r.Digitado;
  Parceladopor = QString::fromLatin1(parcelado[r.ParceladoPor]);
  Tipooperacao = QString::fromLatin1(operacao[r.TipoOperacao]);
  Codcredenciadora = r.NFCeSAT.CodCredenciadora;
  Cnpjcredenciadora = r.NFCeSAT.CNPJCredenciadora;
  Bandeira = r.NFCeSAT.Bandeira;
  Autorizacao = r.NFCeSAT.Autorizacao;
  Donocartao = r.NFCeSAT.DonoCartao;
  Dataexpiracao = r.NFCeSAT.DataExpiracao;
  Ultimosquatrodigitos = r.NFCeSAT.UltimosQuatroDigitos;
  Estabelecimento = r.Estabelecimento;
  Codigobandeirapadrao = r.CodigoBandeiraPadrao;
  Nsu_tef = r.NSU_TEF;
  Sucesso = r.Sucesso;
  Agencia = r.Agencia;
  Agenciadc = r.AgenciaDC;
  Autenticacao = r.Autenticacao;
  Arqbackup = r.ArqBackup;
  Arqresppendente = r.ArqRespPendente;
  Viaclientereduzida = r.ViaClienteReduzida;
  Banco = r.Banco;
  Cheque = r.Cheque;
  Chequedc = r.ChequeDC;
  Cmc7 = r.CMC7;
  Cnfenviado = r.CNFEnviado;
  Codigoautorizacaotransacao = r.CodigoAutorizacaoTransacao;
  Codigooperadoracelular = r.CodigoOperadoraCelular;
  Conta = r.Conta;
  Contadc = r.ContaDC;
  Datacheque = SoData(r.DataCheque);
  Datapredatado = SoData(r.DataPreDatado);
  Documentopessoa = r.DocumentoPessoa;
  Finalizacao = r.Finalizacao;
  Moeda = r.Moeda;
  Nomeadministradora = r.NomeAdministradora;
  Nomeoperadoracelular = r.NomeOperadoraCelular;
  Nsutransacaocancelada = r.NSUTransacaoCancelada;
  Numerolotetransacao = int32_t(uint32_t(uint64_t(r.NumeroLoteTransacao) & 0xffffffffu));
  Numerorecargacelular = r.NumeroRecargaCelular;
  Qtdparcelas = r.QtdParcelas;
  Statustransacao = r.StatusTransacao;
  Textoespecialcliente = r.TextoEspecialCliente;
  Textoespecialoperador = r.TextoEspecialOperador;
  Tipopessoa = QString(QLatin1Char(r.TipoPessoa));
  Tipotransacao = r.TipoTransacao;
  Trailer = r.Trailer;
  Valororiginal = r.ValorOriginal;
  Valorrecargacelular = r.ValorRecargaCelular;
  Saque = r.Saque;
  Desconto = r.Desconto;
  Taxaservico = r.TaxaServico;
  Documentovinculado = r.DocumentoVinculado;
  Tipoparcelamento = r.TipoParcelamento;
  Imagemcomprovante1avia = Linhas(r.ImagemComprovante1aVia);
  Imagemcomprovante2avia = Linhas(r.ImagemComprovante2aVia);
  Datavencimento = SoData(r.DataVencimento);
  Instituicao = r.Instituicao;
  Modalidadepagto = r.ModalidadePagto;
  Modalidadepagtodescrita = r.ModalidadePagtoDescrita;
  Modalidadepagtoextenso = r.ModalidadePagtoExtenso;
  Codigoredeautorizada = r.CodigoRedeAutorizada;
  Valorentradacdc = r.ValorEntradaCDC;
  Dataentradacdc = SoData(r.DataEntradaCDC);
  Idpagamento = r.IdPagamento;
  Idrespostafiscal = r.IdRespostaFiscal;
  Serialpos = r.SerialPOS;
  Confirmar = r.Confirmar;
  Qrcode = r.QRCode;
  Idcarteiradigital = r.IdCarteiraDigital;
  Nomecarteiradigital = r.NomeCarteiraDigital;
  Codigopsp = r.CodigoPSP;
  Transacaoaprovada = r.TransacaoAprovada();
}

std::unique_ptr<TTransacao> TRespostaTEF::ToTransacao() const
{
  auto t = std::make_unique<TTransacao>();
  t->Tipo = Modalidadepagto.trimmed();
  t->Bandeira = Modalidadepagtodescrita.trimmed();
  t->Operacao = Modalidadepagtoextenso.trimmed();
  t->Valor = Valortotal;
  t->Hora = FormatDateTime(QStringLiteral("hh:nn"), Datahoratransacaolocal);
  return t;
}
