-- What the connection data module and the login read: the settings of the till's operator screens, the
-- backup settings, the emitter with its tax regime code, the logged-in employee, the register screens'
-- stored layouts and orderings, the change history, backup records, the PAF data and the accountant.

-- Settings of the operator screens (one row each).
alter table configuracao add column if not exists operadorrestaurante boolean default false;
alter table configuracao add column if not exists salvarelatoriovendaspornfemovimentacao boolean default false;

-- Backup settings.
alter table configuracao add column if not exists horabackup varchar(8);
alter table configuracao add column if not exists emailusuariobackup varchar(250);
alter table configuracao add column if not exists usuariobackup varchar(100);
alter table configuracao add column if not exists senhabackup varchar(250);
alter table configuracao add column if not exists portabackup varchar(10);
alter table configuracao add column if not exists hostbackup varchar(250);
alter table configuracao add column if not exists emaildestinatariobackup varchar(500);
alter table configuracao add column if not exists enviacopiasegurancaporemail boolean default false;
alter table configuracao add column if not exists copiasegurancaautomatica boolean default false;
alter table configuracao add column if not exists naoefetuarcopia boolean default false;

-- The back-office and restaurant counterparts of the till settings, the turnstile and the tax-reform switch.
alter table configuracao2 add column if not exists retaguardasupervisor boolean default false;
alter table configuracao2 add column if not exists retaguardasenhafecharoperador boolean default false;
alter table configuracao2 add column if not exists retaguardazerarsuprimentoaofecharoperador boolean default false;
alter table configuracao2 add column if not exists retaguardagravasupsangrialivrocaixa boolean default false;
alter table configuracao2 add column if not exists retaguardacodplanocontasangria integer;
alter table configuracao2 add column if not exists retaguardacodplanocontasuprimento integer;
alter table configuracao2 add column if not exists retaguardausarsaldolivrocaixasangria boolean default false;
alter table configuracao2 add column if not exists retaguardasuprimentosangriacomsenha boolean default false;
alter table configuracao2 add column if not exists retaguardasenhaverificarsaldooperador boolean default false;
alter table configuracao2 add column if not exists retaguardaretiradadecaixaobrigatorio boolean default false;
alter table configuracao2 add column if not exists retaguardavalormaximocaixa double precision;
alter table configuracao2 add column if not exists retaguardasuprimentosangria2vias boolean default false;
alter table configuracao2 add column if not exists restcodplanocontasangria integer;
alter table configuracao2 add column if not exists restcodplanocontasuprimento integer;
alter table configuracao2 add column if not exists restgravasupsangrialivrocaixa boolean default false;
alter table configuracao2 add column if not exists restsuprimentosangria2vias boolean default false;
alter table configuracao2 add column if not exists retaguardausacartaosenhaadm boolean default false;
alter table configuracao2 add column if not exists retaguardalogorelatorio bytea;
alter table configuracao2 add column if not exists retaguardavisualizarimpressoes boolean default false;
alter table configuracao2 add column if not exists restlogorelatorio bytea;
alter table configuracao2 add column if not exists rest_supsang_informa_planoconta boolean default false;
alter table configuracao2 add column if not exists restvalorsangriazerado boolean default false;
alter table configuracao2 add column if not exists senhaadmalterarcadastrobairro boolean default false;
alter table configuracao2 add column if not exists visualizarimpressaorestaurante boolean default false;
alter table configuracao2 add column if not exists restconferirfechamentobrigatorio boolean default false;
alter table configuracao2 add column if not exists rest_supsang_informa_cliente boolean default false;
alter table configuracao2 add column if not exists modelocatraca varchar(100);
alter table configuracao2 add column if not exists caminhoarquivocatraca varchar(200);
alter table configuracao2 add column if not exists delivery_usar_restaurante boolean default false;
alter table configuracao2 add column if not exists bloqueaverificarsaldooperador boolean default false;
alter table configuracao2 add column if not exists salvarapenaschaveacessoxml boolean default false;
alter table configuracao2 add column if not exists perguntarparaatualizar boolean default false;
alter table configuracao2 add column if not exists spc_f111_num_proc text;
alter table configuracao2 add column if not exists spc_f111_ind_proc integer;
alter table configuracao2 add column if not exists naoexibir_usuario_inativo boolean default false;
alter table configuracao2 add column if not exists naoexibir_vendedor_inativo boolean default false;
alter table configuracao2 add column if not exists rest_plano_de_contas_obrigatorio boolean default false;
alter table configuracao2 add column if not exists corpdv varchar(10);
alter table configuracao2 add column if not exists informadataficha boolean default false;
alter table configuracao2 add column if not exists naoinformarmotivocancelamentomesa boolean default false;
alter table configuracao2 add column if not exists restsenhainseriracrescimo boolean default false;
alter table configuracao2 add column if not exists restsenhainserirdesconto boolean default false;
alter table configuracao2 add column if not exists codformapagamentoutilizadescontoproduto integer;
alter table configuracao2 add column if not exists rest_solicita_nome_pagante boolean default false;
alter table configuracao2 add column if not exists rest_senhaadmzerarcomissao boolean default false;
alter table configuracao2 add column if not exists rest_informarmotivozerarcomissao boolean default false;
alter table configuracao2 add column if not exists rest_informarmotivodescontoacrescimo boolean default false;
alter table configuracao2 add column if not exists tocarsomsequenciamentonovoproducaopedido boolean default false;
alter table configuracao2 add column if not exists logoetiquetamod7oferta varchar(2000);
alter table configuracao2 add column if not exists ativourtautomatico boolean default false;

-- The emitter's remaining data.
alter table emitente add column if not exists responsavel varchar(60);
alter table emitente add column if not exists fax varchar(20);
alter table emitente add column if not exists celular varchar(20);
alter table emitente add column if not exists email varchar(100);
alter table emitente add column if not exists site varchar(100);
alter table emitente add column if not exists cnaeprimario varchar(10);
alter table emitente add column if not exists cnaesecundario varchar(10);
alter table emitente add column if not exists cpfresponsavel varchar(14);
alter table emitente add column if not exists cei varchar(20);
alter table emitente add column if not exists industria boolean default false;
alter table emitente add column if not exists atividadepreponderante text;
alter table emitente add column if not exists whatsapp varchar(20);

-- The tax regime code (CRT) of each emitter: 1 Simples Nacional, 2 Simples Nacional over the gross-revenue
-- sub-limit, 4 MEI, 3 every other regime.
create or replace view vcrtemitente as
select e.codemitente,
       case when rg.nomeregime ilike '%simples%' and (rg.nomeregime ilike '%excesso%' or rg.nomeregime ilike '%sublimite%') then 2
            when rg.nomeregime ilike '%simples%' then 1
            when rg.nomeregime ilike '%mei%' or rg.nomeregime ilike '%microempreendedor%' then 4
            else 3 end as crt
  from emitente e left join regimetributario rg on rg.codregime = e.codregime;

-- The employee's personal data.
alter table funcionario add column if not exists codcidade integer;
alter table funcionario add column if not exists cpf varchar(14);
alter table funcionario add column if not exists rg varchar(20);
alter table funcionario add column if not exists logradouro varchar(60);
alter table funcionario add column if not exists numero varchar(10);
alter table funcionario add column if not exists bairro varchar(60);
alter table funcionario add column if not exists cep varchar(9);
alter table funcionario add column if not exists telefone varchar(20);
alter table funcionario add column if not exists celular varchar(20);
alter table funcionario add column if not exists email varchar(100);
alter table funcionario add column if not exists datanascimento date;
alter table funcionario add column if not exists restauranteimprimirfechamentoembranco boolean default false;
alter table funcionario add column if not exists alertacorrecaort boolean default false;

-- Stored column layouts of the register lists.
create table if not exists configuracaoformulariolistas (configuracaoformulariolistas serial primary key);
alter table configuracaoformulariolistas add column if not exists codconfiguracaoformulario integer;
alter table configuracaoformulariolistas add column if not exists nomelista varchar(100);
alter table configuracaoformulariolistas add column if not exists lista bytea;
alter table configuracaoformulariolistas add column if not exists tamanhofonte integer;
alter table configuracaoformulariolistas add column if not exists ordenacao text;
alter table configuracaoformulariolistas add column if not exists negrito boolean default false;

-- The fields of a stored list ordering.
create table if not exists ordenacaocampo (codordenacaocampo serial primary key);
alter table ordenacaocampo add column if not exists codordenacao integer;
alter table ordenacaocampo add column if not exists campo varchar(100);
alter table ordenacaocampo add column if not exists caption varchar(100);
alter table ordenacaocampo add column if not exists decrescente boolean default false;
alter table ordenacaocampo add column if not exists posicao integer;

-- Change history of register records.
create table if not exists historicoregistro (codhistoricoregistro serial primary key);
alter table historicoregistro add column if not exists codfuncionario integer;
alter table historicoregistro add column if not exists datahora timestamp;
alter table historicoregistro add column if not exists modulo varchar(100);
alter table historicoregistro add column if not exists tabelabanco varchar(100);
alter table historicoregistro add column if not exists codregistro integer;
alter table historicoregistro add column if not exists sequenciaregistro integer;
alter table historicoregistro add column if not exists informacoes text;
alter table historicoregistro add column if not exists tipoalteracao varchar(30);

-- Backups taken.
create table if not exists copiadeseguranca (codcopiadeseguranca serial primary key);
alter table copiadeseguranca add column if not exists codusuariologado integer;
alter table copiadeseguranca add column if not exists modulo varchar(100);
alter table copiadeseguranca add column if not exists datahora timestamp default now();

-- PAF-ECF data.
create table if not exists dadospaf (coddadospaf serial primary key);
alter table dadospaf add column if not exists versao varchar(20);

-- The shop's accountant.
create table if not exists contador (codcontador serial primary key);
alter table contador add column if not exists nome varchar(60);
alter table contador add column if not exists cpf varchar(14);
alter table contador add column if not exists cnpj varchar(18);
alter table contador add column if not exists crc varchar(20);
alter table contador add column if not exists cep varchar(9);
alter table contador add column if not exists logradouro varchar(60);
alter table contador add column if not exists numero varchar(10);
alter table contador add column if not exists complemento varchar(60);
alter table contador add column if not exists bairro varchar(60);
alter table contador add column if not exists codcidade integer;
alter table contador add column if not exists telefone varchar(20);
alter table contador add column if not exists fax varchar(20);
alter table contador add column if not exists email varchar(100);
