#include "entities/config/DTO.ConfiguracaoNfce.h"

using namespace bv;

const EntityMeta& TConfiguracaoNfce::Meta()
{
  static const EntityMeta& m =
      entity<TConfiguracaoNfce>("DTO.ConfiguracaoNfce.TConfiguracaoNfce")
          .tabela("configuracaonfce", "", "c")
          .prop<&TConfiguracaoNfce::Codconfiguracao>("Codconfiguracao", campo("codconfiguracao", ""), PKPg)
          .prop<&TConfiguracaoNfce::Certificadocaminho>("Certificadocaminho", campo("certificadocaminho", ""),
                                                        formatField(250, 0))
          .prop<&TConfiguracaoNfce::Certificadosenha>("Certificadosenha", campo("certificadosenha", ""),
                                                      formatField(250, 0))
          .prop<&TConfiguracaoNfce::Certificadonumerodeserie>(
              "Certificadonumerodeserie", campo("certificadonumerodeserie", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Certificadotipoemissao>(
              "Certificadotipoemissao", campo("certificadotipoemissao", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Geralatualizarxml>("Geralatualizarxml", campo("geralatualizarxml", ""))
          .prop<&TConfiguracaoNfce::Geralexibirerroschemas>("Geralexibirerroschemas",
                                                            campo("geralexibirerroschemas", ""))
          .prop<&TConfiguracaoNfce::Geralformatoalerta>("Geralformatoalerta", campo("geralformatoalerta", ""),
                                                        formatField(250, 0))
          .prop<&TConfiguracaoNfce::Geralformaaemissao>("Geralformaaemissao", campo("geralformaaemissao", ""),
                                                        formatField(250, 0))
          .prop<&TConfiguracaoNfce::Geralmodelodf>("Geralmodelodf", campo("geralmodelodf", ""))
          .prop<&TConfiguracaoNfce::Geralversaodf>("Geralversaodf", campo("geralversaodf", ""))
          .prop<&TConfiguracaoNfce::Geralidtoken>("Geralidtoken", campo("geralidtoken", ""),
                                                  formatField(250, 0))
          .prop<&TConfiguracaoNfce::Geraltoken>("Geraltoken", campo("geraltoken", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Geralsalvar>("Geralsalvar", campo("geralsalvar", ""))
          .prop<&TConfiguracaoNfce::Geralretiraracentos>("Geralretiraracentos",
                                                         campo("geralretiraracentos", ""))
          .prop<&TConfiguracaoNfce::Geralpathsalvar>("Geralpathsalvar", campo("geralpathsalvar", ""),
                                                     formatField(250, 0))
          .prop<&TConfiguracaoNfce::Geralpathschemas>("Geralpathschemas", campo("geralpathschemas", ""),
                                                      formatField(250, 0))
          .prop<&TConfiguracaoNfce::Webservicesuf>("Webservicesuf", campo("webservicesuf", ""),
                                                   formatField(250, 0))
          .prop<&TConfiguracaoNfce::Webservicesambiente>(
              "Webservicesambiente", campo("webservicesambiente", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Webservicesvisualizar>("Webservicesvisualizar",
                                                           campo("webservicesvisualizar", ""))
          .prop<&TConfiguracaoNfce::Webservicessalvarsoap>("Webservicessalvarsoap",
                                                           campo("webservicessalvarsoap", ""))
          .prop<&TConfiguracaoNfce::Webservicesajustaraut>("Webservicesajustaraut",
                                                           campo("webservicesajustaraut", ""))
          .prop<&TConfiguracaoNfce::Webservicesaguardar>(
              "Webservicesaguardar", campo("webservicesaguardar", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Webservicestentativas>(
              "Webservicestentativas", campo("webservicestentativas", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Webservicesintervalo>(
              "Webservicesintervalo", campo("webservicesintervalo", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Arquivossalvar>("Arquivossalvar", campo("arquivossalvar", ""))
          .prop<&TConfiguracaoNfce::Arquivospastamensal>("Arquivospastamensal",
                                                         campo("arquivospastamensal", ""))
          .prop<&TConfiguracaoNfce::Arquivosaddliteral>("Arquivosaddliteral", campo("arquivosaddliteral", ""))
          .prop<&TConfiguracaoNfce::Arquivosemissaopathnfe>("Arquivosemissaopathnfe",
                                                            campo("arquivosemissaopathnfe", ""))
          .prop<&TConfiguracaoNfce::Arquivossalvarpathevento>("Arquivossalvarpathevento",
                                                              campo("arquivossalvarpathevento", ""))
          .prop<&TConfiguracaoNfce::Arquivossepararporcnpj>("Arquivossepararporcnpj",
                                                            campo("arquivossepararporcnpj", ""))
          .prop<&TConfiguracaoNfce::Arquivosepararpormodelo>("Arquivosepararpormodelo",
                                                             campo("arquivosepararpormodelo", ""))
          .prop<&TConfiguracaoNfce::Arquivospathnfe>("Arquivospathnfe", campo("arquivospathnfe", ""),
                                                     formatField(250, 0))
          .prop<&TConfiguracaoNfce::Arquivospathcan>("Arquivospathcan", campo("arquivospathcan", ""),
                                                     formatField(250, 0))
          .prop<&TConfiguracaoNfce::Arquivospathinul>("Arquivospathinul", campo("arquivospathinul", ""),
                                                      formatField(250, 0))
          .prop<&TConfiguracaoNfce::Arquivospathdpec>("Arquivospathdpec", campo("arquivospathdpec", ""),
                                                      formatField(250, 0))
          .prop<&TConfiguracaoNfce::Arquivospathcce>("Arquivospathcce", campo("arquivospathcce", ""),
                                                     formatField(250, 0))
          .prop<&TConfiguracaoNfce::Arquivospathevento>("Arquivospathevento", campo("arquivospathevento", ""),
                                                        formatField(250, 0))
          .prop<&TConfiguracaoNfce::Emailhost>("Emailhost", campo("emailhost", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Emailport>("Emailport", campo("emailport", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Emailuser>("Emailuser", campo("emailuser", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Emailpass>("Emailpass", campo("emailpass", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Emailassunto>("Emailassunto", campo("emailassunto", ""),
                                                  formatField(250, 0))
          .prop<&TConfiguracaoNfce::Emailssl>("Emailssl", campo("emailssl", ""))
          .prop<&TConfiguracaoNfce::Emailmsg>("Emailmsg", campo("emailmsg", ""), formatField(250, 0))
          .prop<&TConfiguracaoNfce::Danftipo>("Danftipo", campo("danftipo", ""))
          .prop<&TConfiguracaoNfce::Danflogomarca>("Danflogomarca", campo("danflogomarca", ""),
                                                   formatField(250, 0))
          .prop<&TConfiguracaoNfce::Exibirimpressao>("Exibirimpressao", campo("exibirimpressao", ""))
          .prop<&TConfiguracaoNfce::Impressorapadrao>("Impressorapadrao", campo("impressorapadrao", ""),
                                                      formatField(250, 0))
          .prop<&TConfiguracaoNfce::Exibirtipodanf>("Exibirtipodanf", campo("exibirtipodanf", ""))
          .prop<&TConfiguracaoNfce::Senhacertificado>("Senhacertificado", campo("senhacertificado", ""),
                                                      formatField(30, 0))
          .prop<&TConfiguracaoNfce::Qtdemcontigencia>("Qtdemcontigencia", campo("qtdemcontigencia", ""))
          .prop<&TConfiguracaoNfce::Temposaidacontigencia>("Temposaidacontigencia",
                                                           campo("temposaidacontigencia", ""))
          .prop<&TConfiguracaoNfce::Naoentraremcontingencia>("Naoentraremcontingencia",
                                                             campo("naoentraremcontingencia", ""))
          .prop<&TConfiguracaoNfce::Viascontingencia>("Viascontingencia", campo("viascontingencia", ""))
          .prop<&TConfiguracaoNfce::Exibirmsgalertaexcecao>("Exibirmsgalertaexcecao",
                                                            campo("exibirmsgalertaexcecao", ""))
          .prop<&TConfiguracaoNfce::Naoatualizarnotascontingencia>("Naoatualizarnotascontingencia",
                                                                   campo("naoatualizarnotascontingencia", ""))
          .prop<&TConfiguracaoNfce::Motivopadraocancelamento>("Motivopadraocancelamento",
                                                              campo("motivopadraocancelamento", ""))
          .prop<&TConfiguracaoNfce::Justificativavendasempagamento>(
              "Justificativavendasempagamento", campo("justificativavendasempagamento", ""),
              formatField(100, 0))
          .prop<&TConfiguracaoNfce::Inutilizarvendaorigemquenaopodesertransmitida>(
              "Inutilizarvendaorigemquenaopodesertransmitida",
              campo("inutilizarvendaorigemquenaopodesertransmitida", ""))
          .prop<&TConfiguracaoNfce::Justificativainutilizarvendaorigemquenaopodesertransmitida>(
              "Justificativainutilizarvendaorigemquenaopodesertransmitida",
              campo("justificativainutilizarvendaorigemquenaopodesertransmitida", ""))
          .prop<&TConfiguracaoNfce::Senhapfx>("Senhapfx", campo("senhapfx", ""), formatField(20, 0))
          .prop<&TConfiguracaoNfce::CertificadoPfx>("CertificadoPfx", campo("certificadopfx", ""), PfxPg)
          .prop<&TConfiguracaoNfce::TokenApiWhatsApp>("TokenApiWhatsApp", campo("tokenapiwhatsapp", ""),
                                                      formatField(255, 0))
          .build();
  return m;
}
