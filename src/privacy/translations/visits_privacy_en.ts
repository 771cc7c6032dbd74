<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MenuPrivacidade</name>
    <message>
        <source>Retenção de dados pessoais...</source>
        <comment>Retencao1</comment>
        <translation>Personal data retention...</translation>
    </message>
    <message>
        <source>Dados pessoais do titular...</source>
        <comment>Titular1</comment>
        <translation>Data subject&apos;s personal data...</translation>
    </message>
</context>
<context>
    <name>RelatorioTitular</name>
    <message>
        <source>Dados pessoais do titular</source>
        <comment>TITULO</comment>
        <translation>Data subject&apos;s personal data</translation>
    </message>
    <message>
        <source>Titular: %1 - Registros: %2</source>
        <comment>TITULAR</comment>
        <translation>Data subject: %1 - Records: %2</translation>
    </message>
    <message>
        <source>Visita %1</source>
        <comment>VISITA</comment>
        <translation>Visit %1</translation>
    </message>
    <message>
        <source>Evacuação %1</source>
        <comment>EVACUACAO</comment>
        <translation>Roll call %1</translation>
    </message>
    <message>
        <source>Origem</source>
        <comment>ORIGEM</comment>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Data</source>
        <comment>DATA</comment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Nome</source>
        <comment>NOME</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Documento</source>
        <comment>DOCUMENTO</comment>
        <translation>Document</translation>
    </message>
    <message>
        <source>Empresa Visitante</source>
        <comment>EMPRESA_VISITANTE</comment>
        <translation>Visitor&apos;s company</translation>
    </message>
    <message>
        <source>Placa</source>
        <comment>PLACA</comment>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <comment>FUNCIONARIO</comment>
        <translation>Employee</translation>
    </message>
    <message>
        <source>Empresa</source>
        <comment>EMPRESA</comment>
        <translation>Company</translation>
    </message>
    <message>
        <source>Entrada</source>
        <comment>ENTRADA</comment>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Saída</source>
        <comment>SAIDA</comment>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TF_DadosTitular</name>
    <message>
        <source>Dados pessoais do titular</source>
        <comment>F_DadosTitular</comment>
        <translation>Data subject&apos;s personal data</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>B_Localiza</comment>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <comment>Localiza1</comment>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <comment>B_Imprime</comment>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <comment>Imprime1</comment>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Anonimizar</source>
        <comment>B_Anonimiza</comment>
        <translation>&amp;Anonymise</translation>
    </message>
    <message>
        <source>&amp;Anonimizar</source>
        <comment>Anonimiza1</comment>
        <translation>&amp;Anonymise</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>B_Sair</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>Sair1</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Documento ou nome:</source>
        <comment>L_Titular</comment>
        <translation>&amp;Document or name:</translation>
    </message>
    <message>
        <source>Registros encontrados: %1</source>
        <comment>IDS_0</comment>
        <translation>Records found: %1</translation>
    </message>
    <message>
        <source>Digite o documento ou o nome completo do titular.</source>
        <comment>IDS_1</comment>
        <translation>Type the data subject&apos;s document or full name.</translation>
    </message>
    <message>
        <source>Anonimizar agora as visitas encerradas e as chamadas de &quot;%1&quot;? Não é possível desfazer.</source>
        <comment>IDS_2</comment>
        <translation>Anonymise the closed visits and roll calls of &quot;%1&quot; now? This cannot be undone.</translation>
    </message>
    <message>
        <source>%1 visitas e %2 pessoas de chamadas foram anonimizadas.</source>
        <comment>IDS_3</comment>
        <translation>%1 visits and %2 roll-call people were anonymised.</translation>
    </message>
</context>
<context>
    <name>TF_Retencao</name>
    <message>
        <source>Retenção de dados pessoais</source>
        <comment>F_Retencao</comment>
        <translation>Personal data retention</translation>
    </message>
    <message>
        <source>&amp;Anonimizar</source>
        <comment>B_Anonimiza</comment>
        <translation>&amp;Anonymise</translation>
    </message>
    <message>
        <source>&amp;Anonimizar</source>
        <comment>Anonimiza1</comment>
        <translation>&amp;Anonymise</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>B_Sair</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Sai&amp;r</source>
        <comment>Sair1</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Nenhum prazo de retenção está configurado: nenhuma visita é anonimizada.</source>
        <comment>IDS_0</comment>
        <translation>No retention period is set: no visit is anonymised.</translation>
    </message>
    <message>
        <source>Prazo de retenção: %1 meses. Visitas encerradas antes de %2 perdem nome, documento, veículo, placa e observações; datas, horários, funcionário e empresas ficam.</source>
        <comment>IDS_1</comment>
        <translation>Retention period: %1 months. Visits closed before %2 lose name, document, vehicle, plate and remarks; dates, times, employee and companies stay.</translation>
    </message>
    <message>
        <source>Visitas a anonimizar: %1</source>
        <comment>IDS_2</comment>
        <translation>Visits to anonymise: %1</translation>
    </message>
    <message>
        <source>Pessoas de chamadas de evacuação a anonimizar: %1</source>
        <comment>IDS_3</comment>
        <translation>Roll-call people to anonymise: %1</translation>
    </message>
    <message>
        <source>Visita mais antiga: %1</source>
        <comment>IDS_4</comment>
        <translation>Oldest visit: %1</translation>
    </message>
    <message>
        <source>As primeiras visitas a anonimizar:</source>
        <comment>IDS_5</comment>
        <translation>The first visits to anonymise:</translation>
    </message>
    <message>
        <source>Nada a anonimizar.</source>
        <comment>IDS_6</comment>
        <translation>Nothing to anonymise.</translation>
    </message>
    <message>
        <source>Anonimizar %1 visitas e %2 pessoas de chamadas anteriores a %3? Não é possível desfazer.</source>
        <comment>IDS_7</comment>
        <translation>Anonymise %1 visits and %2 roll-call people before %3? This cannot be undone.</translation>
    </message>
    <message>
        <source>%1 visitas e %2 pessoas de chamadas foram anonimizadas.</source>
        <comment>IDS_8</comment>
        <translation>%1 visits and %2 roll-call people were anonymised.</translation>
    </message>
    <message>
        <source>Código</source>
        <comment>IDS_9</comment>
        <translation>Number</translation>
    </message>
    <message>
        <source>Data</source>
        <comment>IDS_10</comment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Visitante</source>
        <comment>IDS_11</comment>
        <translation>Visitor</translation>
    </message>
    <message>
        <source>Empresa Visitante</source>
        <comment>IDS_12</comment>
        <translation>Visitor&apos;s Company</translation>
    </message>
    <message>
        <source>Somente usuários com direito de excluir visitas podem anonimizá-las.</source>
        <comment>IDS_13</comment>
        <translation>Only users allowed to delete visits may anonymise them.</translation>
    </message>
</context>
</TS>
