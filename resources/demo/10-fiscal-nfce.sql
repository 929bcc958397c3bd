-- The NFC-e settings row, in the test environment of the emitter's state. With the demo's certificate
-- (:pfx, its password :senhapfx) the NFC-e settings sign with it and receipts are previewed on screen;
-- without a SEFAZ the demo issues in forced contingency, with BV_DEMO_SEFAZ=1 (scripts/run.sh with its fake
-- SEFAZ) it issues online, and a contingency left from an earlier run is offered to end at start. A till
-- that enters contingency because SEFAZ dropped tries online again after 10 documents or 30 minutes.

--@ altera
insert into configuracaonfce (codconfiguracao, certificadocaminho, certificadosenha, certificadonumerodeserie,
  certificadotipoemissao, geralatualizarxml, geralexibirerroschemas, geralformatoalerta, geralformaaemissao,
  geralmodelodf, geralversaodf, geralidtoken, geraltoken, geralsalvar, geralretiraracentos, geralpathsalvar,
  geralpathschemas, webservicesuf, webservicesambiente, webservicesvisualizar, webservicessalvarsoap,
  webservicesajustaraut, webservicesaguardar, webservicestentativas, webservicesintervalo, arquivossalvar,
  arquivospastamensal, arquivosaddliteral, arquivosemissaopathnfe, arquivossalvarpathevento, arquivossepararporcnpj,
  arquivosepararpormodelo, arquivospathnfe, arquivospathcan, arquivospathinul, arquivospathdpec, arquivospathcce,
  arquivospathevento, emailhost, emailport, emailuser, emailpass, emailassunto, emailssl, emailmsg, danftipo,
  danflogomarca, exibirimpressao, impressorapadrao, exibirtipodanf, senhacertificado, qtdemcontigencia,
  temposaidacontigencia, naoentraremcontingencia, viascontingencia, exibirmsgalertaexcecao,
  naoatualizarnotascontingencia, motivopadraocancelamento, justificativavendasempagamento,
  inutilizarvendaorigemquenaopodesertransmitida, justificativainutilizarvendaorigemquenaopodesertransmitida,
  senhapfx, certificadopfx, tokenapiwhatsapp)
select 0, '', '', '', '', false, false, '', '', 0, 0, '', '', true, false, '', '', 'SP', 'Homologação', false, false,
  false, '', '', '', true, true, false, false, false, false, false, '', '', '', '', '', '', '', '', '', '', '',
  false, '', '', '', false, '', false, '', 10, 30, false, 0, false, false, '', '', false, '', '', ''::bytea, ''
where not exists (select 1 from configuracaonfce);

--@ altera se certificado
update configuracaonfce set certificadopfx = :pfx, senhapfx = :senhapfx,
  geralidtoken = coalesce(nullif(geralidtoken, ''), '000001'),
  geraltoken = coalesce(nullif(geraltoken, ''), 'DEMONSTRACAO0000000000000000000000000')
where certificadopfx is distinct from :pfx or senhapfx is distinct from :senhapfx;

--@ altera se certificado BV_DEMO_SEFAZ=1
update configuracao set pdvvisualizarimpressoes = true where pdvvisualizarimpressoes is not true;

--@ altera se certificado BV_DEMO_SEFAZ!=1
update configuracao set contingenciaforcada = true, pdvvisualizarimpressoes = true
where contingenciaforcada is not true or pdvvisualizarimpressoes is not true;
