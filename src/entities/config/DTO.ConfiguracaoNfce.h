#pragma once
// The NFC-e settings row (table configuracaonfce; PostgreSQL only). Certificate passwords, the PFX file,
// the CSC (Geraltoken), the SMTP password and the message-service token are credentials of the shop.
//
// The model of a record: a final class over bv::TbvEntidade with BV_ENTIDADE, public members in the order
// of the mapping with their defaults, and the mapping in the .cpp (one line per property). The area's
// registration routine (RegistroConfig.h) lists it.
#include "persistence/bvEntidade.h"

class TConfiguracaoNfce final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codconfiguracao = 0;
  QString Certificadocaminho;
  QString Certificadosenha;
  QString Certificadonumerodeserie;
  QString Certificadotipoemissao;
  bool Geralatualizarxml = false;
  bool Geralexibirerroschemas = false;
  QString Geralformatoalerta;
  QString Geralformaaemissao;
  int32_t Geralmodelodf = 0;
  int32_t Geralversaodf = 0;
  QString Geralidtoken;
  QString Geraltoken;
  bool Geralsalvar = false;
  bool Geralretiraracentos = false;
  QString Geralpathsalvar;
  QString Geralpathschemas;
  QString Webservicesuf;
  QString Webservicesambiente;
  bool Webservicesvisualizar = false;
  bool Webservicessalvarsoap = false;
  bool Webservicesajustaraut = false;
  QString Webservicesaguardar;
  QString Webservicestentativas;
  QString Webservicesintervalo;
  bool Arquivossalvar = false;
  bool Arquivospastamensal = false;
  bool Arquivosaddliteral = false;
  bool Arquivosemissaopathnfe = false;
  bool Arquivossalvarpathevento = false;
  bool Arquivossepararporcnpj = false;
  bool Arquivosepararpormodelo = false;
  QString Arquivospathnfe;
  QString Arquivospathcan;
  QString Arquivospathinul;
  QString Arquivospathdpec;
  QString Arquivospathcce;
  QString Arquivospathevento;
  QString Emailhost;
  QString Emailport;
  QString Emailuser;
  QString Emailpass;
  QString Emailassunto;
  bool Emailssl = false;
  QString Emailmsg;
  QString Danftipo;
  QString Danflogomarca;
  bool Exibirimpressao = false;
  QString Impressorapadrao;
  bool Exibirtipodanf = false;
  QString Senhacertificado;
  int32_t Qtdemcontigencia = 0;
  int32_t Temposaidacontigencia = 0;
  bool Naoentraremcontingencia = false;
  int32_t Viascontingencia = 0;
  bool Exibirmsgalertaexcecao = false;
  bool Naoatualizarnotascontingencia = false;
  QString Motivopadraocancelamento;
  QString Justificativavendasempagamento;
  bool Inutilizarvendaorigemquenaopodesertransmitida = false;
  QString Justificativainutilizarvendaorigemquenaopodesertransmitida;
  QString Senhapfx;
  QString CertificadoPfx;
  QString TokenApiWhatsApp;
};
