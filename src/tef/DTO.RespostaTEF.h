#pragma once
// One stored result of an electronic payment (table respostatef): a card transaction, a POS-terminal
// transaction or a PIX charge or refund. Payment lines point to it by codrespostatef; the NFC-e takes its
// card data (authorisation, acquirer, brand) from it.
#include "persistence/bvEntidade.h"

#include <memory>

namespace bv::tef {
class TKitTEFResp;
}
class TTransacao;

class TRespostaTEF final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  int32_t Empresa_id = 0;
  int32_t Codrespostatef = 0;
  QString Header;
  QString Nsu;
  QString Rede;
  TDateTime Datahoratransacaocancelada;
  TDateTime Datahoratransacaocomprovante;
  TDateTime Datahoratransacaohost;
  TDateTime Datahoratransacaolocal;
  QString Bin;
  double Valortotal = 0;
  bool Debito = false;
  bool Credito = false;
  bool Voucher = false;
  bool Digitado = false;
  QString Parceladopor;
  QString Tipooperacao;
  QString Codcredenciadora;
  QString Cnpjcredenciadora;
  QString Bandeira;
  QString Autorizacao;
  QString Donocartao;
  QString Dataexpiracao;
  QString Ultimosquatrodigitos;
  QString Estabelecimento;
  QString Codigobandeirapadrao;
  QString Nsu_tef;
  bool Sucesso = false;
  QString Agencia;
  QString Agenciadc;
  QString Autenticacao;
  QString Arqbackup;
  QString Arqresppendente;
  bool Viaclientereduzida = false;
  QString Banco;
  QString Cheque;
  QString Chequedc;
  QString Cmc7;
  bool Cnfenviado = false;
  QString Codigoautorizacaotransacao;
  QString Codigooperadoracelular;
  QString Conta;
  QString Contadc;
  TDate Datacheque;
  TDate Datapredatado;
  QString Documentopessoa;
  QString Finalizacao;
  int32_t Moeda = 0;
  QString Nomeadministradora;
  QString Nomeoperadoracelular;
  QString Nsutransacaocancelada;
  int32_t Numerolotetransacao = 0;
  QString Numerorecargacelular;
  int32_t Qtdparcelas = 0;
  QString Statustransacao;
  QString Textoespecialcliente;
  QString Textoespecialoperador;
  QString Tipopessoa;
  int32_t Tipotransacao = 0;
  QString Trailer;
  double Valororiginal = 0;
  double Valorrecargacelular = 0;
  double Saque = 0;
  double Desconto = 0;
  double Taxaservico = 0;
  QString Documentovinculado;
  int32_t Tipoparcelamento = 0;
  QString Imagemcomprovante1avia;
  QString Imagemcomprovante2avia;
  TDate Datavencimento;
  QString Instituicao;
  QString Modalidadepagto;
  QString Modalidadepagtodescrita;
  QString Modalidadepagtoextenso;
  QString Codigoredeautorizada;
  double Valorentradacdc = 0;
  TDate Dataentradacdc;
  int32_t Idpagamento = 0;
  int32_t Idrespostafiscal = 0;
  QString Serialpos;
  bool Confirmar = false;
  QString Qrcode;
  QString Idcarteiradigital;
  QString Nomecarteiradigital;
  QString Codigopsp;
  bool Transacaoaprovada = false;
  QString E2E;

  // Every property with a source in the response; Id, Empresa_id, Codrespostatef and E2E stay.
  void FromKitTEFResp(const bv::tef::TKitTEFResp& resp);
  std::unique_ptr<TTransacao> ToTransacao() const;
};
